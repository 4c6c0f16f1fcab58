// Writing every byte: through a scripted transfer, and on real pipes and
// sockets whose writer is interrupted by a signal or held up by a slow reader.
#include "ready.hpp"
#include "write_all.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// --- write_through, on a transfer that follows a script ---------------------

// One step of a scripted transfer: take at most `take` bytes, or fail with
// `error` (take is then ignored); take 0 is a write that wrote nothing.
struct transfer_step {
    long take;
    int error = 0;
};

struct scripted_transfer {
    std::vector<transfer_step> steps;
    std::size_t next = 0;
    std::string written;
};

long scripted_write(void* context, const char* bytes, std::size_t size)
{
    auto& transfer = *static_cast<scripted_transfer*>(context);
    const transfer_step step = transfer.steps.at(transfer.next++);
    if (step.error != 0) {
        errno = step.error;
        return -1;
    }
    const std::size_t count = std::min(size, static_cast<std::size_t>(step.take));
    transfer.written.append(bytes, count);
    return static_cast<long>(count);
}

struct through_case {
    const char* name;
    std::vector<transfer_step> steps;
    int result;            // what write_through returns
    const char* written;   // what reached the transfer
};

void PrintTo(const through_case& c, std::ostream* os)
{
    *os << c.name;
}

class WriteThrough : public testing::TestWithParam<through_case> {};

TEST_P(WriteThrough, WritesEveryByteOrSaysWhyNot)
{
    const through_case& c = GetParam();
    scripted_transfer transfer{c.steps, 0, {}};
    const std::string text = "lunation: a diagnostic\n";
    EXPECT_EQ(posix_io::write_through(scripted_write, &transfer, text.data(), text.size()), c.result);
    EXPECT_EQ(transfer.written, c.written);
    EXPECT_EQ(transfer.next, transfer.steps.size()) << "transfers made";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WriteThrough,
    testing::Values(
        through_case{"AllAtOnce", {{100}}, 0, "lunation: a diagnostic\n"},
        through_case{"FewBytesAtATime", {{3}, {1}, {5}, {5}, {5}, {100}}, 0, "lunation: a diagnostic\n"},
        through_case{"InterruptedThenWhole", {{0, EINTR}, {0, EINTR}, {100}}, 0, "lunation: a diagnostic\n"},
        through_case{"ShortAndInterrupted", {{4}, {0, EINTR}, {6}, {0, EINTR}, {100}}, 0, "lunation: a diagnostic\n"},
        through_case{"FailureAfterSome", {{9}, {0, ENOSPC}}, ENOSPC, "lunation:"},
        through_case{"NothingTaken", {{5}, {0}}, EIO, "lunat"},
        through_case{"WouldBlockIsAFailureHere", {{0, EAGAIN}}, EAGAIN, ""}));

TEST(WriteThrough, EmptyTextMakesNoTransfer)
{
    scripted_transfer transfer{};
    EXPECT_EQ(posix_io::write_through(scripted_write, &transfer, "", 0), 0);
    EXPECT_EQ(transfer.next, 0u);
}

// --- write_all, on real descriptors -----------------------------------------

constexpr int interrupt_signal = SIGUSR1;
std::atomic<int> interrupts_seen{0};

extern "C" void count_interrupt(int)
{
    interrupts_seen.fetch_add(1);
}

// Installs a handler for interrupt_signal without SA_RESTART, so that a
// write it interrupts returns (EINTR, or the count written so far); puts the
// old one back at the end.
class InterruptingHandler {
public:
    InterruptingHandler()
    {
        struct sigaction action {};
        action.sa_handler = count_interrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(interrupt_signal, &action, &previous_);
    }
    ~InterruptingHandler() { sigaction(interrupt_signal, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

void set_nonblocking(int fd, bool on)
{
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

// Writes filler bytes into the descriptor until it takes no more; returns them.
std::string fill(int fd)
{
    set_nonblocking(fd, true);
    std::string filler;
    const char byte = '.';
    while (::write(fd, &byte, 1) == 1) {
        filler += byte;
    }
    set_nonblocking(fd, false);
    return filler;
}

// Reads from the descriptor, at most `piece` bytes a read, until its end.
std::string read_to_end(int fd, std::size_t piece)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, std::min(piece, sizeof buffer));
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return bytes;
        }
    }
}

// A text of the given size that shows where a piece went missing or twice.
std::string numbered_text(std::size_t size)
{
    std::string text;
    for (std::size_t line = 0; text.size() < size; ++line) {
        text += std::to_string(line) + '\n';
    }
    text.resize(size);
    return text;
}

// The system calls a thread may sleep in while it waits with poll(2).
const std::vector<long> poll_calls = {
#ifdef SYS_poll
    SYS_poll,
#endif
    SYS_ppoll};

// A job run on a thread of its own, so that the test can see it sleep
// inside a system call and interrupt it there.
class Background {
public:
    explicit Background(std::function<void()> job)
        : thread_([this, job = std::move(job)] {
              thread_id_.store(static_cast<long>(::syscall(SYS_gettid)));
              job();
              done_.store(true);
          })
    {
    }
    ~Background()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // Waits until the job sleeps inside one of the calls, or has ended: the
    // kernel names the call a thread is blocked in.
    void wait_until_blocked_in(const std::vector<long>& calls) const
    {
        while (!done_.load()) {
            const long id = thread_id_.load();
            if (id != 0) {
                std::ifstream call("/proc/self/task/" + std::to_string(id) + "/syscall");
                long number = -1;
                if (call >> number && std::find(calls.begin(), calls.end(), number) != calls.end()) {
                    return;
                }
            }
            std::this_thread::yield();
        }
    }

    // Sends interrupt_signal to the job's thread and waits until its handler
    // has run, or the job has ended.
    void interrupt()
    {
        const int before = interrupts_seen.load();
        if (pthread_kill(thread_.native_handle(), interrupt_signal) != 0) {
            return;  // the job has ended
        }
        while (interrupts_seen.load() == before && !done_.load()) {
            std::this_thread::yield();
        }
    }

    void join() { thread_.join(); }

private:
    std::atomic<long> thread_id_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct interrupted_case {
    const char* name;
    bool full_first;         // the pipe starts full, so the write is stopped before its first byte
    std::size_t text_size;   // larger than the pipe: the interrupted write is a short one
};

void PrintTo(const interrupted_case& c, std::ostream* os)
{
    *os << c.name;
}

class InterruptedWrite : public testing::TestWithParam<interrupted_case> {};

// The writer is interrupted twice while it waits for room in a pipe; every
// byte still arrives, once and in order.
TEST_P(InterruptedWrite, StillWritesEveryByte)
{
    const interrupted_case& c = GetParam();
    const InterruptingHandler handler;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string filler = c.full_first ? fill(ends[1]) : std::string();
    const std::string text = numbered_text(c.text_size);
    int result = -1;
    Background writer([&] { result = posix_io::write_all(ends[1], text.data(), text.size()); });
    for (int round = 0; round < 2; ++round) {
        writer.wait_until_blocked_in({SYS_write});
        writer.interrupt();
    }
    writer.wait_until_blocked_in({SYS_write});
    std::string received;
    std::thread reader([&] { received = read_to_end(ends[0], 7); });
    writer.join();
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(received == filler + text) << received.size() << " bytes of " << filler.size() + text.size();
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, InterruptedWrite,
    testing::Values(interrupted_case{"BeforeAnyByte", true, 100},
                    interrupted_case{"AfterSomeBytes", false, 1u << 20}));

// A non-blocking socket with a small send buffer, drained a few bytes at a
// time: the writer waits for room and completes the short writes.
TEST(WriteAll, WaitsForASlowReaderOnANonBlockingSocket)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const int small_buffer = 4096;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small_buffer, sizeof small_buffer);
    ::setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &small_buffer, sizeof small_buffer);
    set_nonblocking(ends[0], true);
    const std::string text = numbered_text(200000);
    std::string received;
    std::thread reader([&] { received = read_to_end(ends[1], 3); });
    EXPECT_EQ(posix_io::write_all(ends[0], text.data(), text.size()), 0);
    ::close(ends[0]);
    reader.join();
    ::close(ends[1]);
    EXPECT_TRUE(received == text);
}

TEST(WriteAll, GivesTheErrorOfAFailedWrite)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(posix_io::write_all(ends[1], "x", 1), EPIPE);
    std::signal(SIGPIPE, previous);
    ::close(ends[1]);
    EXPECT_EQ(posix_io::write_all(-1, "x", 1), EBADF);
}

// --- the waits --------------------------------------------------------------

TEST(WhenReady, NonBlockingReadWaitsForInput)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    set_nonblocking(ends[0], true);
    char buffer[16];
    long count = -2;
    Background reader([&] { count = posix_io::read_when_ready(ends[0], buffer, sizeof buffer); });
    reader.wait_until_blocked_in(poll_calls);
    ASSERT_EQ(::write(ends[1], "37105\n", 6), 6);
    reader.join();
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(buffer, 6), "37105\n");
    ::close(ends[1]);
    EXPECT_EQ(posix_io::read_when_ready(ends[0], buffer, sizeof buffer), 0) << "the end of input";
    ::close(ends[0]);
}

TEST(WhenReady, NonBlockingWriteWaitsForRoom)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string filler = fill(ends[1]);
    set_nonblocking(ends[1], true);
    long count = -2;
    Background writer([&] { count = posix_io::write_when_ready(ends[1], "abc", 3); });
    writer.wait_until_blocked_in(poll_calls);
    std::string received;
    char buffer[65536];
    while (received.size() < filler.size() + 3) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        received.append(buffer, static_cast<std::size_t>(n));
    }
    writer.join();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(received.substr(filler.size()), "abc");
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
