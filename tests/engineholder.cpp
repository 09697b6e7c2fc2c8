// Runs the engine named on the command line as Pelmo runs its engine, prints the engine's process
// id once it has answered, and waits to be killed.
#include <QCoreApplication>

#include <cstdio>

#include "app/engineprocess.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    pelmo::EngineProcess engine(QString::fromLocal8Bit(argv[1]), pelmo::EngineSettings{});
    QObject::connect(&engine, &pelmo::EngineProcess::reportChanged, [&engine] {
        static bool told = false;
        if (told || engine.report().status != pelmo::EngineStatus::Finished) return;
        told = true;
        std::printf("%lld\n", static_cast<long long>(engine.processId()));
        std::fflush(stdout);
    });
    engine.analyse({"8/8/8/8/8/8/8/K1k5 w - - 0 1", pelmo::Side::White});
    return app.exec();
}
