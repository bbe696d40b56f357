/*
 * Launches a portal binary as a child, learns its port from the first line it prints and keeps its
 * output for the caller. The constructor forks, hands the read end of a pipe to a reader thread
 * and polls the collected text until the port appears, the child ends or a minute passes. The
 * reader and the callers share output_ under outputMutex_. Shutdown goes through stop(), which
 * ends the child before joining the reader, because the reader runs until the pipe's write end is
 * closed.
 */
#include "launcher/portal_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace veltan::portal {

namespace {

std::filesystem::path freshDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veltan-portal-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return pattern;
}

} // namespace

PortalProcess::PortalProcess(std::filesystem::path binary,
                             const std::vector<std::string>& extraArguments,
                             std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {
    if (dataDirectory_.empty()) {
        dataDirectory_ = freshDirectory();
        ownsDirectory_ = true;
    }
    // The access log goes into it from the first moment: a portal must never write to the
    // launcher's own standard error, which would keep it open after the launcher is gone.
    std::filesystem::create_directories(dataDirectory_);
    std::vector<std::string> arguments{binary.string(), "--listen", "127.0.0.1:0", "--data",
                                       dataDirectory_.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());

    int pipeFds[2];
    // Close-on-exec, so that a portal started at the same moment from another thread does not
    // inherit this pipe and keep it open after this portal has ended.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string logPath = (dataDirectory_ / "access.log").string();
    pid_ = fork();
    if (pid_ == 0) {
        // dup2 leaves close-on-exec off on the copy, so standard output and error survive execv
        // while the original descriptors do not.
        dup2(pipeFds[1], STDOUT_FILENO);
        int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (log < 0) {
            log = open("/dev/null", O_WRONLY | O_CLOEXEC);
        }
        dup2(log, STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must give up its write end, or the reader would never see end of file and stop()
    // would hang in join().
    close(pipeFds[1]);
    reader_ = std::thread([this, fd = pipeFds[0]] { collectOutput(fd); });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(outputMutex_);
            const auto marker = output_.find("listening on 127.0.0.1:");
            const auto lineEnd = output_.find('\n');
            if (marker == 0 && lineEnd != std::string::npos) {
                port_ = std::stoi(output_.substr(23, lineEnd - 23));
                return;
            }
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // waitpid has already reaped the child; clearing pid_ keeps stop() from signalling a
            // number that may belong to another process by then.
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A portal that never came up is ended, and its output read to the end, before this
    // object is given up.
    stop();
    std::string said = output();
    // The destructor does not run when a constructor throws, so the temporary directory has to be
    // removed here.
    if (ownsDirectory_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }
    throw std::runtime_error("veltan-portal did not start: " + said);
}

PortalProcess::~PortalProcess() {
    stop();
    if (ownsDirectory_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }
}

void PortalProcess::collectOutput(int fd) {
    char buffer[4096];
    while (true) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        std::lock_guard lock(outputMutex_);
        output_.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
}

std::string PortalProcess::output() {
    std::lock_guard lock(outputMutex_);
    return output_;
}

std::string PortalProcess::accessLog() const {
    std::ifstream in(dataDirectory_ / "access.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// May be called again: a later call finds pid_ at -1 and the reader joined, and just returns -1.
int PortalProcess::stop() {
    int status = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        pid_ = -1;
    }
    if (reader_.joinable()) {
        reader_.join();
    }
    return status;
}

// Reads word by word until "VmRSS:"; the next word is the size in KiB. After stop() pid_ is -1,
// /proc has no such entry and the result is 0.
long PortalProcess::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

} // namespace veltan::portal
