// Answering the dialogs that the code under test opens, while it waits in them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace pelmo::test {

// Runs `answer` on the next modal dialog to appear, while the code under test waits in it.
inline void whenModal(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = nullptr;
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        answer(modal);
    });
}

// Runs `answer` on the file dialog that the code under test opens next.
inline void whenFileDialog(std::function<void(QFileDialog*)> answer) {
    whenModal([answer](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

}  // namespace pelmo::test
