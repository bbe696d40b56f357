// The client with a company of 10,000 employees in 500 departments next to one of 40 in 5: a real
// veltan-portal is seeded with each, and the client's own window (bench_client_company_child)
// signs in and opens the big screens. Printed for each: the time from the click to the first
// frame of the filled screen, the longest stall of the window's thread on the way, and the
// client's memory (PSS) after the directory, the org screen and the department form.
// Run by hand, offscreen unless QT_QPA_PLATFORM says otherwise.
#include "bench_seed.h"
#include "launcher/portal_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

const std::string adminEmail = "bench-admin@bench.example";
const std::string adminPassword = "bench-admin-password";

struct Company {
    int employees;
    int departments;
};

struct Figures {
    QMap<QByteArray, std::pair<double, double>> steps; // name → (ms, longest stall ms)
    qint64 pssKib = -1;
};

Figures measure(const Company& company) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veltan-client-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    const std::filesystem::path directory = pattern;
    veltan::portal::bench::seedCompany(directory, company.employees, 0, adminEmail, adminPassword,
                                       company.departments);
    Figures figures;
    {
        veltan::portal::PortalProcess portal(VELTAN_PORTAL_BINARY, {"--fast-hash"}, directory);
        // A portal that has been running: its kept answers are built (it builds them at start).
        QThread::msleep(3000);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VELTAN_COMPANY_CHILD),
                    {QStringLiteral("http://127.0.0.1:%1").arg(portal.port()),
                     QString::fromStdString(adminEmail), QString::fromStdString(adminPassword)});
        if (!child.waitForFinished(180'000)) {
            child.kill();
            std::fprintf(stderr, "the client did not finish within three minutes\n");
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "step" && words.size() == 6) {
                figures.steps.insert(words[1], {words[3].toDouble(), words[5].toDouble()});
            } else if (words.value(0) == "pss-kib") {
                figures.pssKib = words.value(1).toLongLong();
            }
        }
    }
    std::filesystem::remove_all(directory);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Company small{40, 5};
    const Company big{10'000, 500};
    const Figures few = measure(small);
    const Figures many = measure(big);
    std::printf("\nThe client's big screens, loopback veltan-portal, one run each\n");
    std::printf("%-22s %12s %12s   %12s %12s\n", "", "40: ms", "stall ms", "10,000: ms",
                "stall ms");
    for (const QByteArray& step : many.steps.keys()) {
        const auto a = few.steps.value(step, {-1, -1});
        const auto b = many.steps.value(step);
        std::printf("%-22s %12.1f %12.1f   %12.1f %12.1f\n", step.constData(), a.first, a.second,
                    b.first, b.second);
    }
    std::printf("%-22s %12.1f %12s   %12.1f %12s   ratio %.2f\n", "PSS after, MiB",
                double(few.pssKib) / 1024, "", double(many.pssKib) / 1024, "",
                few.pssKib > 0 ? double(many.pssKib) / double(few.pssKib) : 0.0);
    std::printf("\nGoals: open-users ≤ 300 ms with a stall ≤ 50 ms; open-users-again ≤ 100 ms;"
                " PSS ratio ≤ 1.5\n");
    return 0;
}
