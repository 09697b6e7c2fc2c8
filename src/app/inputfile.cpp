#include "app/inputfile.h"

#include <QFile>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <cstdio>

#include "readers/read.h"

namespace pelmo {

namespace {

InputReading failed(InputFailure::Why why, QString detail = {}) { return {std::nullopt, {{why, detail}}, {}, {}}; }

// What `in` holds, but no more than one byte past the limit.
QByteArray readUpTo(QFile& in, qint64 limit) {
    QByteArray bytes;
    // A pipe hands over what has come so far; read on until it ends.
    while (bytes.size() <= limit) {
        const QByteArray more = in.read(limit + 1 - bytes.size());
        if (more.isEmpty()) break;
        bytes += more;
    }
    return bytes;
}

// A file holds a position or it does not; only what stands in for a paste (a drop) keeps the paste's
// answer to a text that nothing takes.
enum class NothingTaken { Refused, AsPasted };

InputReading readText(std::u32string text, const Position& onto, NothingTaken nothing = NothingTaken::Refused) {
    Reading read = readPosition(text, onto);
    if (read.tookNothing && nothing == NothingTaken::Refused) read.position.reset();
    InputReading result{std::move(read.position), std::nullopt, std::move(text), {}};
    if (!read.unplayable.empty())
        result.failure = {InputFailure::Why::Unplayable, QString::fromStdU32String(read.unplayable)};
    else if (!result.position)
        result.failure = {InputFailure::Why::NoPosition, {}};
    return result;
}

}  // namespace

InputReading readInputFile(const QString& file, const Position& onto, qint64 limit) {
    const bool standardInput = file.isEmpty() || file == QLatin1String("-");
    QFile in;
    const bool opened =
        standardInput ? in.open(stdin, QIODevice::ReadOnly) : (in.setFileName(file), in.open(QIODevice::ReadOnly));
    const QByteArray bytes = opened ? readUpTo(in, limit) : QByteArray();
    InputReading read = !opened || in.error() != QFileDevice::NoError
                            ? failed(InputFailure::Why::Unreadable, in.errorString())
                        : bytes.size() > limit ? failed(InputFailure::Why::TooLong, QString::number(limit >> 20))
                                               : readInputBytes(bytes, onto);
    if (!standardInput) read.file = file;
    return read;
}

InputReading readInputBytes(const QByteArray& bytes, const Position& onto) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) return failed(InputFailure::Why::NotText);
    return readText(text.toStdU32String(), onto);
}

bool canReadDropped(const QMimeData& data) { return data.hasUrls() || data.hasText(); }

InputReading readDropped(const QMimeData& data, const Position& onto) {
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) return readInputFile(urls.front().toLocalFile(), onto);
    // A link dragged from a browser comes as a link and as its text; a board's link holds a FEN.
    const QString text = data.hasText() || urls.isEmpty() ? data.text() : urls.front().toString();
    if (text.size() > MaxInputBytes) return failed(InputFailure::Why::TooLong, QString::number(MaxInputBytes >> 20));
    return readText(text.toStdU32String(), onto, NothingTaken::AsPasted);
}

QString inputName(const QString& file) {
    return file.isEmpty() || file == QLatin1String("-") ? QStringLiteral("standard input") : file;
}

QString describe(const InputFailure& failure, const QString& name) {
    using Why = InputFailure::Why;
    switch (failure.why) {
        case Why::Unreadable: return QStringLiteral("cannot read %1: %2").arg(name, failure.detail);
        case Why::TooLong: return QStringLiteral("%1 is longer than %2 MiB").arg(name, failure.detail);
        case Why::NotText: return QStringLiteral("%1 is not UTF-8 text").arg(name);
        case Why::NoPosition: return QStringLiteral("no position in %1").arg(name);
        case Why::Unplayable: return QStringLiteral("%1: %2 cannot be played").arg(name, failure.detail);
    }
    return {};
}

int reportOnStandardError(const InputFailure& failure, const QString& file) {
    std::fputs(QStringLiteral("pelmo: %1\n").arg(describe(failure, inputName(file))).toUtf8().constData(), stderr);
    return 1;
}

}  // namespace pelmo
