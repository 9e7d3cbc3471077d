// Crash tests: fork a child that works until it is killed, let it run for a while after it says it is
// ready, then kill it with SIGKILL, so the parent can check what the kill left on disk.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// The child's work: set up, call `signalReady()` once, then work until killed (returning ends the child,
// which the parent reports as a failure).
using KilledChildBody = std::function<void(const std::function<void()>& signalReady)>;

namespace detail {

inline bool WaitForByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

[[noreturn]] inline void RunKilledChild(const KilledChildBody& body, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    body([readyFd] {
        const char ready = 1;
        if (::write(readyFd, &ready, 1) != 1) ::_exit(3);
    });
    ::_exit(0);
}

}  // namespace detail

// Forks `body`, lets it run for `runFor` after it is ready, then kills it. `who` names the child in the
// failure messages. Fails (fatally) when the child never became ready or stopped on its own.
inline void ForkAndKill(const KilledChildBody& body, std::chrono::microseconds runFor, const std::string& who) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        detail::RunKilledChild(body, fds[1]);
    }
    ::close(fds[1]);
    bool ready = detail::WaitForByte(fds[0]);
    ::close(fds[0]);
    if (ready) std::this_thread::sleep_for(runFor);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ready) << "the " << who << " never became ready";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the " << who << " stopped on its own: " << status;
}

}  // namespace testsupport
