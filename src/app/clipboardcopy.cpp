/*
 * Puts text on the system clipboard, clearing it first. copyDiagramText offers plain text together
 * with the HTML that diagramHtml makes from it, in one QMimeData; copyPlainText offers plain text
 * only.
 */
#include "app/clipboardcopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "diagram/html.h"

namespace pelmo {

void copyDiagramText(const std::u32string& text) {
    // setMimeData hands this object to the clipboard, which then owns it.
    auto* data = new QMimeData;
    data->setText(QString::fromStdU32String(text));
    data->setHtml(QString::fromStdU32String(diagramHtml(text)));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

void copyPlainText(const std::u32string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdU32String(text));
}

}  // namespace pelmo
