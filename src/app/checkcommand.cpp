#include "app/checkcommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <string>
#include <vector>

#include "app/words.h"
#include "readers/read.h"
#include "rules/impossible.h"

namespace pelmo {

namespace {

// Far more than any diagram or FEN; standard input may never end.
constexpr qint64 LongestInput = 1 << 20;

int fail(const QString& why) {
    std::fputs(QStringLiteral("pelmo: %1\n").arg(why).toUtf8().constData(), stderr);
    return 1;
}

// What `in` holds, but no more than one byte past the limit.
QByteArray readUpToLimit(QFile& in) {
    QByteArray bytes;
    // A pipe hands over what has come so far; read on until it ends.
    while (bytes.size() <= LongestInput) {
        const QByteArray more = in.read(LongestInput + 1 - bytes.size());
        if (more.isEmpty()) break;
        bytes += more;
    }
    return bytes;
}

}  // namespace

std::variant<InputPosition, QString> readInputPosition(const QString& file) {
    const bool standardInput = file.isEmpty() || file == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : file;
    QFile in;
    const bool opened =
        standardInput ? in.open(stdin, QIODevice::ReadOnly) : (in.setFileName(file), in.open(QIODevice::ReadOnly));
    if (!opened) return QStringLiteral("cannot read %1: %2").arg(name, in.errorString());
    const QByteArray bytes = readUpToLimit(in);
    if (in.error() != QFileDevice::NoError) return QStringLiteral("cannot read %1: %2").arg(name, in.errorString());
    if (bytes.size() > LongestInput) return QStringLiteral("%1 is longer than 1 MiB").arg(name);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) return QStringLiteral("%1 is not UTF-8 text").arg(name);
    std::u32string text32 = text.toStdU32String();
    const Reading read = readPosition(text32, Position{});
    if (!read.unplayable.empty())
        return QStringLiteral("%1: %2 cannot be played").arg(name, QString::fromStdU32String(read.unplayable));
    if (!read.position) return QStringLiteral("no position in %1").arg(name);
    return InputPosition{*read.position, std::move(text32)};
}

QStringList reasonsAgainst(const InputPosition& input) {
    QStringList lines;
    for (const rules::Impossibility& reason :
         rules::impossibilities(input.position, rules::writtenPlayState(input.text, input.position)))
        lines << Words::reason(reason);
    return lines;
}

int checkPosition(const QString& file) {
    const std::variant<InputPosition, QString> input = readInputPosition(file);
    if (const QString* why = std::get_if<QString>(&input)) return fail(*why);
    const QStringList reasons = reasonsAgainst(std::get<InputPosition>(input));
    for (const QString& reason : reasons) std::fputs((reason + u'\n').toUtf8().constData(), stdout);
    return reasons.empty() ? 0 : 1;
}

}  // namespace pelmo
