/*
 * Starts nginx as a child process on a free loopback port, either balancing over a set of portal
 * instances or serving a folder of files. Both constructors follow the same order: pick the port,
 * create the folder, write nginx.conf there, then call start(), which returns once the port
 * accepts connections and throws otherwise. The configuration keeps the pid file, error log and
 * temporary folders inside that one folder. The destructor ends nginx and waits for it.
 */
#include "launcher/nginx_process.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace veltan::portal {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Binding to port 0 makes the kernel choose an unused port, and getsockname reads back which one
// it was. The socket is closed again so that nginx can bind the port itself.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A completed connect shows that something is listening; start() takes this as its sign of
// readiness.
bool accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Workers of a master started as root would run as nobody, who cannot read a private folder.
const char* workerUser() {
    return ::geteuid() == 0 ? "user root;\n" : "";
}

void writeConfig(const std::filesystem::path& folder, int port, const std::vector<int>& instances,
                 const std::filesystem::path& proxySettings) {
    // The stream is flushed and closed when this function returns, so the file is written out
    // before start() launches nginx.
    std::ofstream config(folder / "nginx.conf");
    // Two workers, as in front of the static files and as a deployment's "auto" gives here.
    config << "daemon off;\nworker_processes 2;\n"
           << workerUser() << "pid " << (folder / "nginx.pid").string() << ";\n"
           << "error_log " << (folder / "error.log").string() << " warn;\n"
           << "events { worker_connections 1024; }\nhttp {\n  access_log off;\n";
    // The built-in temporary paths of nginx may lie where an ordinary user cannot write, so these
    // are moved into the folder.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        config << "  " << temp << "_temp_path " << (folder / temp).string() << ";\n";
    }
    config << "  upstream veltan_portal {\n";
    // Ports 9001 and 9002 give two server lines; one failed try takes an instance out of rotation
    // for five seconds. With no ports the upstream is empty, which nginx rejects, and start()
    // throws.
    for (const int instance : instances) {
        config << "    server 127.0.0.1:" << instance << " max_fails=1 fail_timeout=5s;\n";
    }
    config << "    keepalive 32;\n  }\n  server {\n    listen 127.0.0.1:" << port << ";\n"
           << "    client_max_body_size 50m;\n    location /api/ {\n"
           << "      proxy_pass http://veltan_portal;\n"
           << "      include " << proxySettings.string() << ";\n    }\n  }\n}\n";
}

void writeStaticConfig(const std::filesystem::path& folder, int port,
                       const std::filesystem::path& root) {
    std::ofstream config(folder / "nginx.conf");
    config << "daemon off;\nworker_processes 2;\n"
           << workerUser() << "pid " << (folder / "nginx.pid").string() << ";\n"
           << "error_log " << (folder / "error.log").string() << " warn;\n"
           << "events { worker_connections 1024; }\nhttp {\n  access_log off;\n"
           << "  sendfile on;\n  tcp_nopush on;\n  keepalive_requests 1000000;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        config << "  " << temp << "_temp_path " << (folder / temp).string() << ";\n";
    }
    config << "  server {\n    listen 127.0.0.1:" << port << ";\n"
           << "    root " << root.string() << ";\n"
           << "    default_type \"application/json; charset=utf-8\";\n"
           << "    gzip_static on;\n  }\n}\n";
}

} // namespace

NginxProcess::NginxProcess(const std::filesystem::path& folder, const StaticFiles& files)
    : port_(freeLoopbackPort()) {
    std::filesystem::create_directories(folder);
    writeStaticConfig(folder, port_, files.root);
    start(folder);
}

NginxProcess::NginxProcess(const std::filesystem::path& folder,
                           const std::vector<int>& instancePorts,
                           const std::filesystem::path& proxySettings)
    : port_(freeLoopbackPort()) {
    std::filesystem::create_directories(folder);
    writeConfig(folder, port_, instancePorts, proxySettings);
    start(folder);
}

void NginxProcess::start(const std::filesystem::path& folder) {
    // These strings are built before the fork, so the child has nothing left to allocate between
    // fork and exec.
    const std::string prefix = folder.string() + "/";
    const std::string file = (folder / "nginx.conf").string();
    const std::string errors = (folder / "error.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::execl("/usr/sbin/nginx", "nginx", "-p", prefix.c_str(), "-e", errors.c_str(), "-c",
                file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // 400 tries with 25 ms between them give nginx about ten seconds to come up.
    for (int i = 0; i < 400; ++i) {
        if (accepts(port_)) {
            return;
        }
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("nginx did not start; see " + errors);
}

// With "daemon off" the forked child is the nginx master itself, so SIGTERM reaches it directly
// and it ends its workers.
NginxProcess::~NginxProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace veltan::portal
