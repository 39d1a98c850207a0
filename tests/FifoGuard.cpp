// The FIFO watchdog of the tests.
#include "FifoGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFifoGuard::CFifoGuard(const std::vector<std::string>& paths, int graceMilliseconds) : Paths(paths)
{
    for (const std::string& path : Paths) {
        if (mkfifo(path.c_str(), 0666) != 0)
            ADD_FAILURE() << "cannot make a FIFO at " << path;
    }
    Watchdog = std::thread(&CFifoGuard::Watch, this, graceMilliseconds);
}

CFifoGuard::~CFifoGuard()
{
    Stop();
}

bool CFifoGuard::Rescued()
{
    Stop();
    return Freed;
}

void CFifoGuard::Stop()
{
    {
        std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    if (Watchdog.joinable())
        Watchdog.join();
}

void CFifoGuard::Watch(int graceMilliseconds)
{
    std::unique_lock<std::mutex> hold(Lock);
    if (Wake.wait_for(hold, std::chrono::milliseconds(graceMilliseconds), [this] { return Stopping; }))
        return;
    // A writer that opens without waiting succeeds only while someone holds the reading end;
    // its arrival ends a reader's wait in open, and its leaving ends a wait in read.
    while (!Stopping) {
        for (const std::string& path : Paths) {
            int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (descriptor >= 0) {
                Freed = true;
                close(descriptor);
            }
        }
        Wake.wait_for(hold, std::chrono::milliseconds(50), [this] { return Stopping; });
    }
}
