/*
 * Starts the engine's test child as a separate process with its two output streams on pipes, and
 * lets a test wait for a line, send a signal and collect the exit status. The read ends are
 * non-blocking, and waiting is done in poll against a deadline. A child not yet collected is
 * killed and reaped by the destructor.
 */
#include "tests/engine/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/Error.h"

namespace quarnel::testing {

namespace {

// Reads until nothing is left for now or the stream has ended. The descriptor has to be
// non-blocking, or the last read would wait for the child.
void ReadAvailable(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
  int out[2], err[2];
  // Close-on-exec drops the pipe ends in the child; the copies made by dup2 lack the flag and
  // survive as its stdout and stderr.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw Error("cannot make a pipe");
  // Holds bare pointers into program and copies, so both must stay unchanged until execv; the null
  // at the end marks the end of the list.
  std::vector<char*> argv;
  std::string program = QUARNEL_ENGINE_CHILD;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw Error("cannot fork");
  // The child only makes system calls here. If execv returns it failed, and _exit leaves without
  // running the parent's exit handlers; 127 is the shell's code for a command not found.
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // Readable once the child has ended: Wait sleeps in poll until then.
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  // The child is already running, and the destructor does not run when a constructor throws, so it
  // is ended and reaped here.
  if (pidfd_ < 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    throw Error("cannot watch the child process (pidfd_open)");
  }
  out_ = out[0];
  err_ = err[0];
  ::fcntl(out_, F_SETFL, O_NONBLOCK);
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  // Once reaped, the pid may belong to another process and must not be killed.
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(pidfd_);
  ::close(out_);
  ::close(err_);
}

bool ChildProcess::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // Searches all output so far, so a line that came before the call is found at once.
  while (outText_.find(line + "\n") == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check above.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const std::size_t before = outText_.size();
    ReadAvailable(out_, outText_);
    if (outText_.size() == before && (p.revents & POLLHUP)) return false;  // the child closed its end
  }
  return true;
}

// Only meaningful before Wait has returned a status; after that the pid no longer stands for this
// child.
void ChildProcess::Signal(int signal) {
  ::kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{pidfd_, POLLIN, 0};
    // A negative timeout would make poll wait forever. Zero still notices a child that has already
    // ended.
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    reaped_ = true;
    // A child ended by a signal gives 128 plus its number, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
}

// Returns everything read since the start, not just what is new, and does not wait for more.
std::string ChildProcess::ErrorOutput() {
  ReadAvailable(err_, errText_);
  return errText_;
}

}  // namespace quarnel::testing
