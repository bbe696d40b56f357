#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace veltan::portal {

// A real veltan-portal started on a free loopback port (for tests, end-to-end tests and the
// bench). Without a data directory it gets a temporary one, removed again at the end.
// Standard output is collected; the access log (standard error) goes to access.log in the
// data directory.
class PortalProcess {
public:
    PortalProcess(std::filesystem::path binary, const std::vector<std::string>& extraArguments,
                  std::filesystem::path dataDirectory = {});
    PortalProcess(const PortalProcess&) = delete;
    PortalProcess& operator=(const PortalProcess&) = delete;
    ~PortalProcess();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Resident memory of the running portal, from /proc; 0 when it cannot be read.
    long residentKiB() const;
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    std::string output();
    std::string accessLog() const;

    // Sends SIGTERM and waits; returns the exit status (-1 when it did not exit normally).
    int stop();

private:
    void collectOutput(int fd);

    std::filesystem::path dataDirectory_;
    bool ownsDirectory_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
    std::mutex outputMutex_;
    std::string output_;
    std::thread reader_;
};

} // namespace veltan::portal
