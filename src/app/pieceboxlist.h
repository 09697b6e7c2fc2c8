#pragma once

#include <QFont>
#include <QListWidget>
#include <cstddef>
#include <optional>

namespace pelmo {

class PieceBox;

// The list beside the board that mirrors the piece box. It has no behaviour
// of its own: presses and keys go to the window, and its contents and selection
// are set from the box.
class PieceBoxList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int Left = 289;
    static constexpr int Width = 49;
    static constexpr int Height = 280;

    explicit PieceBoxList(QWidget* parent = nullptr);

    // Place, size and font at `zoom` times those of 100 %.
    void setZoom(double zoom);

    // Shows the box's entries with `selected` chosen.
    void mirror(const PieceBox& box, std::optional<std::size_t> selected);

    // The entry shown chosen, or -1.
    int chosenRow() const;

signals:
    // `row` is the entry under the pointer, or -1 below the last entry; Enter and Space are the
    // left button on the chosen entry.
    void pressed(int row, Qt::MouseButton button);
    // Up or Down chose another entry.
    void chosen(int row);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QFont font100_;  // the font at 100 %: the style's own
};

}  // namespace pelmo
