#include "print/device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/filename.h"
#include "print/command_device.h"
#include "print/device_send.h"

namespace {

// A file or device opened for writing when first needed, without waiting (a
// FIFO without a reader, a device that is not there, fail at once): created
// or emptied on the first open of the run, appended to afterwards. One that
// cannot be opened is tried again at the next write. Bytes a slow printer has
// not taken yet wait in pending_.
class OutputFile {
 public:
  OutputFile(std::string path, bool first_open, bool open_waits)
      : path_(std::move(path)), first_open_(first_open), open_waits_(open_waits) {
    Open();
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // On a fault the bytes not taken are forgotten: the caller offers them
  // again, to the file opened anew (a FIFO whose reader went gets a new one).
  Sent Write(const std::string& bytes, const PrintWait& wait, std::string& cause) {
    if (!Open(&cause)) return Sent::Fault;
    pending_ += bytes;
    int err = 0;
    const Sent sent = SendBytes(fd_, pending_, wait, err);
    if (sent == Sent::Fault) {
      cause = ErrnoCause(err);
      pending_.clear();
      ::close(fd_);
      fd_ = -1;
    }
    return sent;
  }
  void Drop() { pending_.clear(); }
  bool Open(std::string* cause = nullptr) {
    if (fd_ < 0) {
      const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (open_waits_ ? 0 : O_NONBLOCK) | (first_open_ ? O_TRUNC : O_APPEND);
      fd_ = ::open(path_.c_str(), mode, 0644);  // a signal that breaks a waiting open off is a fault
      if (fd_ < 0) {
        if (cause) *cause = ErrnoCause(errno);
        return false;
      }
      first_open_ = false;
      // Writes never block: a slow printer is polled (Send_Bytes).
      ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    return fd_ >= 0;
  }

 private:
  std::string path_;
  bool first_open_;
  bool open_waits_;
  int fd_ = -1;
  std::string pending_;
};

// A path: a device, a FIFO or a file, written as the bytes come.
class FileDevice final : public PrintDevice {
 public:
  FileDevice(std::string path, bool first_open, bool open_waits) : file_(std::move(path), first_open, open_waits) {}
  Sent Write(const std::string& bytes) override { return file_.Write(bytes, wait_, cause_); }
  void PageBreak(const std::string& form_feed) override { file_.Write(form_feed, wait_, cause_); }
  Sent EndJob() override { return file_.Write("", wait_, cause_); }
  void DropJob() override { file_.Drop(); }

 private:
  OutputFile file_;
};

// A setting that names no printer: every print is a fault that says so.
class NoDevice final : public PrintDevice {
 public:
  explicit NoDevice(std::string cause) { cause_ = std::move(cause); }
  Sent Write(const std::string&) override { return Sent::Fault; }
  void PageBreak(const std::string&) override {}
  Sent EndJob() override { return Sent::Done; }
  void DropJob() override {}
};

// Keeps the line under the head; a line feed or a page break writes it out.
class LineFileDevice final : public PrintDevice {
 public:
  LineFileDevice(const std::string& file_name, bool first_open, bool open_waits)
      : file_(Resolve_File_Name(file_name), first_open, open_waits) {}
  ~LineFileDevice() override { PageBreak(""); }

  // Taken as a whole or not at all, so that a retry does not place the text twice.
  Sent Write(const std::string& bytes) override {
    if (!file_.Open(&cause_)) return Sent::Fault;
    std::string line = line_, out;
    size_t column = column_;
    for (char c : bytes) {
      if (c == '\r') {
        column = 0;
      } else if (c == '\n') {
        out += line + '\n';
        line.clear();
      } else if (c == ' ') {
        ++column;
      } else if (static_cast<uint8_t>(c) >= 32) {
        if (line.size() <= column) line.resize(column + 1, ' ');
        line[column++] = c;
      }
    }
    const Sent sent = file_.Write(out, wait_, cause_);
    if (sent == Sent::Fault) return sent;
    line_ = std::move(line);
    column_ = column;
    return sent;
  }
  // What stands on the line belongs to the page that ends.
  void PageBreak(const std::string&) override {
    if (!line_.empty()) file_.Write(line_ + '\n', wait_, cause_);
    line_.clear();
  }
  Sent EndJob() override { return file_.Write("", wait_, cause_); }
  void DropJob() override { file_.Drop(); }

 private:
  OutputFile file_;
  std::string line_;
  size_t column_ = 0;
};

}  // namespace

std::unique_ptr<PrintDevice> MakePrinterDevice(const char* setting, bool first_open, bool open_waits) {
  if (!setting) return MakeCommandDevice({"lp", "-o", "raw"}, true);
  const std::string value = setting;
  const bool blank = value.find_first_not_of(" \t") == std::string::npos;
  if (blank) return std::make_unique<NoDevice>("TARVELOMINDAX_PRINTER is leeg");
  if (value[0] == '|') {
    const std::string command = value.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos)
      return std::make_unique<NoDevice>("geen opdracht na | ingesteld");
    return MakeCommandDevice({"/bin/sh", "-c", command}, false);
  }
  return std::make_unique<FileDevice>(value, first_open, open_waits);
}

std::unique_ptr<PrintDevice> MakeLineFileDevice(const std::string& file_name, bool first_open, bool open_waits) {
  return std::make_unique<LineFileDevice>(file_name, first_open, open_waits);
}
