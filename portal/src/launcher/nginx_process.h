#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace veltan::portal {

// nginx on a free loopback port, round-robin in front of portal instances on loopback, with
// the proxy settings the portal ships (portal/deploy/veltan-proxy.conf); for tests and the
// bench. Runs in the foreground of its own process and needs no root (`nginx -p DIR -c FILE`).
class NginxProcess {
public:
    NginxProcess(const std::filesystem::path& folder, const std::vector<int>& instancePorts,
                 const std::filesystem::path& proxySettings);
    // nginx serving the files under `root` as JSON, each `NAME` also as its pre-compressed
    // `NAME.gz` to callers that accept gzip (gzip_static), with two workers: the fastest this
    // machine hands out fixed bytes, for the bench to compare with.
    struct StaticFiles {
        std::filesystem::path root;
    };
    NginxProcess(const std::filesystem::path& folder, const StaticFiles& files);
    NginxProcess(const NginxProcess&) = delete;
    NginxProcess& operator=(const NginxProcess&) = delete;
    ~NginxProcess();

    int port() const { return port_; }

private:
    void start(const std::filesystem::path& folder);

    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace veltan::portal
