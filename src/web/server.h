#pragma once
// tarvelomindax-db serve DIR [--port N] [--adres A]: the handbook in DIR as
// web pages over HTTP, on 127.0.0.1:8437 unless another port or address is
// asked for, until Ctrl-C (SIGINT) or SIGTERM. The database is only read.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

constexpr int DefaultWebPort = 8437;

class WebServer {
 public:
  explicit WebServer(const std::string& dir);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Opens the database; false, with the reason, when it cannot be read.
  bool Open(std::string& error);
  // Binds to the address and port (0: a free port); false when it cannot.
  bool Bind(const std::string& address, int port);
  int Port() const;
  // Answers requests until Stop, which may be called from any thread.
  void Listen();
  void Stop();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The serve command with its arguments (args[0] is "serve"); its exit code:
// 0 after Ctrl-C, 2 for a usage error, a database that cannot be read or an
// address that cannot be bound.
int ServeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
