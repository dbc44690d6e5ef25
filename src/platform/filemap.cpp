#include "platform/filemap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>

namespace {

// Where a faulting copy goes on; null outside a copy.
thread_local sigjmp_buf* volatile copying = nullptr;
struct sigaction before_ours;
bool installed = false;

void on_bus_error(int, siginfo_t* info, void*) {
  if (copying) siglongjmp(*copying, 1);
  // Not a copy of ours: the handler that was there decides. A fault happens
  // again as the instruction is retried; a signal sent by someone is raised again.
  sigaction(SIGBUS, &before_ours, nullptr);
  installed = false;
  if (info->si_code <= 0) raise(SIGBUS);
}

void install_handler() {
  if (installed) return;
  struct sigaction ours {};
  ours.sa_sigaction = on_bus_error;
  // NODEFER: the jump out of the handler leaves SIGBUS unblocked without a
  // call to restore the signal mask on every copy.
  ours.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&ours.sa_mask);
  installed = sigaction(SIGBUS, &ours, &before_ours) == 0;
}

bool guarded_copy(void* to, const uint8_t* from, size_t count) {
  sigjmp_buf here;
  if (sigsetjmp(here, 0) != 0) {
    copying = nullptr;
    return false;
  }
  copying = &here;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  copying = nullptr;
  return true;
}

size_t page_rounded(size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

}  // namespace

FileMapping::FileMapping(FileMapping&& other) noexcept
    : base_(other.base_), length_(other.length_), known_(other.known_), refused_(other.refused_) {
  other.base_ = nullptr;
  other.Drop();
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Drop();
    base_ = other.base_;
    length_ = other.length_;
    known_ = other.known_;
    refused_ = other.refused_;
    other.base_ = nullptr;
    other.Drop();
  }
  return *this;
}

void FileMapping::Drop() {
  if (base_) munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
  known_ = 0;
  refused_ = false;
}

// Maps room beyond the end as well, so that a growing file is remapped only
// now and then: pages past the end become readable as the file grows into them.
bool FileMapping::Cover(int fd, off_t end) {
  if (base_) munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
  const size_t want = page_rounded(static_cast<size_t>(end) + static_cast<size_t>(end) / 2 + (size_t{1} << 20));
  void* p = mmap(nullptr, want, PROT_READ, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    refused_ = true;
    return false;
  }
  base_ = static_cast<uint8_t*>(p);
  length_ = want;
  return true;
}

bool FileMapping::Copy(int fd, off_t offset, void* buffer, size_t count) {
  if (refused_ || offset < 0 || count == 0) return false;
  const off_t end = offset + static_cast<off_t>(count);
  if (end > known_) return false;
  if (static_cast<size_t>(end) > length_ && !Cover(fd, known_)) return false;
  // Checked on every copy: a fault that was not ours gives the handler back.
  install_handler();
  if (installed && guarded_copy(buffer, base_ + offset, count)) return true;
  // A fault, or no way to catch one: the caller's read takes over and reports what is wrong.
  Drop();
  refused_ = true;
  return false;
}
