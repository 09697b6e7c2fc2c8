#include <QApplication>
#include <QCommandLineParser>

#include "app/mainwindow.h"
#include "app/signalbridge.h"
#include "app/version.h"

int main(int argc, char* argv[]) {
    // Sizes are pixels as drawn; the board must not be scaled.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelmo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmo"));
    QApplication::setApplicationVersion(QString::fromLatin1(pelmo::verText.data(), static_cast<qsizetype>(pelmo::verText.size())));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pelmo: an editor for chess diagrams in text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    pelmo::MainWindow window;
    pelmo::SignalBridge signalBridge;
    QObject::connect(&signalBridge, &pelmo::SignalBridge::terminationRequested, &window, &QWidget::close);
    window.show();
    return app.exec();
}
