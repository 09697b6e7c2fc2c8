#include "app/printable.h"

#include <QList>

namespace pelmo {

QString printable(const QString& text) {
    // toUcs4 already gives U+FFFD for half a surrogate pair.
    QList<uint> codes = text.toUcs4();
    for (uint& c : codes) {
        const QChar::Category category = QChar::category(char32_t(c));
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

}  // namespace pelmo
