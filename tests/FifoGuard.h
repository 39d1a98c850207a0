// FIFOs in a game directory that the game must never wait on, with a watchdog that ends a wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Makes a FIFO at each path. Should the game open one and wait for a writer, the watchdog opens
// the writing end after the grace time, so that the wait ends and Rescued() says so: a test of a
// loader that blocks then fails instead of hanging.
class CFifoGuard {
public:
    explicit CFifoGuard(const std::vector<std::string>& paths, int graceMilliseconds = 5000);
    ~CFifoGuard();
    CFifoGuard(const CFifoGuard&) = delete;
    CFifoGuard& operator=(const CFifoGuard&) = delete;
    // True when a reader had to be freed; the watchdog stops at the first call.
    bool Rescued();

private:
    void Watch(int graceMilliseconds);
    void Stop();
    std::vector<std::string> Paths;
    std::mutex Lock;
    std::condition_variable Wake;
    bool Stopping = false;
    std::atomic<bool> Freed {false};
    std::thread Watchdog;
};
