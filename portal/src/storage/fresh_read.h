#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

namespace veltan::portal {

// One read shared by every caller that arrives while it cannot serve them yet. A caller gets
// the result of a read that started after the caller arrived, so it sees everything committed
// before it asked, exactly as if it had read alone; but callers arriving together share one
// read instead of each making its own. Under load, reads follow each other back to back and
// each serves everybody who arrived during the one before.
template <typename T> class FreshRead {
public:
    T get(const std::function<T()>& read) {
        std::unique_lock lock(mutex_);
        // The first read to start after now is the one this caller may take.
        const std::uint64_t needed = started_ + 1;
        while (finished_ < needed) {
            if (running_) {
                done_.wait(lock);
                continue;
            }
            running_ = true;
            const std::uint64_t mine = ++started_;
            lock.unlock();
            T value{};
            std::exception_ptr failure;
            try {
                value = read();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            running_ = false;
            finished_ = mine;
            last_ = std::move(value);
            failure_ = failure;
            done_.notify_all();
        }
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return last_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t started_ = 0;
    std::uint64_t finished_ = 0;
    bool running_ = false;
    T last_{};
    std::exception_ptr failure_;
};

} // namespace veltan::portal
