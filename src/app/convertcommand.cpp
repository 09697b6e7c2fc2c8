#include "app/convertcommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "app/inputfile.h"
#include "app/preferencesfile.h"
#include "app/settingsfile.h"
#include "control/analysis.h"
#include "diagram/fen.h"
#include "diagram/writer.h"
#include "view/boardpainter.h"

namespace pelmo {

namespace {

// The options the window would start with, read as it reads them; nothing is written.
Options savedOptions() {
    const SettingsFile settings = programSettings();
    return loadPreferences(settings.sibling("pelmo.conf"), loadOptions(settings));
}

QByteArray utf8(const std::u32string& text) { return QString::fromStdU32String(text).toUtf8(); }

QByteArray fen(const Position& position) {
    const FenText fen = writeFen(position);
    if (fen.omitted > 0) std::fprintf(stderr, "pelmo: %d pieces that FEN cannot name are left out\n", fen.omitted);
    return utf8(fen.text) + '\n';
}

// The picture as 画像としてコピー makes it at one screen pixel per pixel: the board at the saved zoom.
QByteArray png(const Position& position, const Options& options, int argc, char* argv[]) {
    // The painter's counts need fonts, which need Qt's GUI; drawn offscreen, no display is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about the desktop it runs without (no runtime directory, say) would reach a
    // script's standard error on every success.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "pelmo: %s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    BoardPainter painter(BoardGeometry{options.zoom / 100.0, options.flipped});
    const QImage picture = painter.image(position, analyse(position), pictureOptions(options));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

bool isConversionFormat(const QString& format) {
    return format == QLatin1String("fen") || format == QLatin1String("diagram") || format == QLatin1String("png");
}

int convertPosition(const QString& format, const QString& file, int argc, char* argv[]) {
    const InputReading read = readInputFile(file, Position{});
    if (read.failure) return reportOnStandardError(*read.failure, file);
    const Position& position = *read.position;
    const QByteArray out = format == QLatin1String("fen")       ? fen(position)
                           : format == QLatin1String("diagram") ? utf8(Banout(position, savedOptions()))
                                                                : png(position, savedOptions(), argc, argv);
    if (std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout) != std::size_t(out.size()) ||
        std::fflush(stdout) != 0) {
        std::fputs("pelmo: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace pelmo
