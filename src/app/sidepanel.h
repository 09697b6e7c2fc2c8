#pragma once

#include <QFont>
#include <QWidget>

#include <array>
#include <string>

#include "engine/engineconfig.h"
#include "engine/session.h"
#include "position/position.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmo {

class EngineProcess;

// The panel beside the board and the piece box (パネル): the last message in full, the position
// as FEN, who moves, the castling rights, and a chess engine's view of the position. It shows
// what the window hands it and asks the window for every change; only the engine is its own.
class SidePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 232;

    SidePanel(const EngineConfig& engine, QWidget* parent = nullptr);
    ~SidePanel() override;

    // Size and font at `zoom` times those of 100 %; the height is the board's.
    void setZoom(double zoom);
    // The title's message, wrapped; a failure stands out.
    void showMessage(const QString& message, bool failure);
    // The position as it now is; the engine is asked about it while the panel shows.
    void showPosition(const Position& position);

    // What the panel shows, for tests and for the copy.
    QLineEdit* fenField() const { return fen_; }
    QString fenError() const;
    QString message() const;
    QString evaluation() const;
    QString bestLine() const;
    QString reasons() const;
    // The evaluation and best line of the position shown, as the copy's last line 「評価 +0.35　最善 e4
    // e5 Nf3（深さ 20）」 with its line end; empty when the engine has given none for it.
    std::u32string analysisNote() const;
    QCheckBox* castlingBox(CastlingRights::Right right) const;
    QPushButton* engineButton() const { return engineButton_; }
    const EngineProcess& engine() const { return *engine_; }

signals:
    // A position read from the FEN field, to be set as one step.
    void positionEntered(const pelmo::Position& position);
    // The other side should move.
    void sideSwitched();
    void castlingChosen(pelmo::CastlingRights::Right right, bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* sideRow();
    QWidget* castlingGrid();
    QWidget* engineRow();
    void readFen();
    void markFen(const QString& why);
    void analyse();
    void showReport();
    void switchEngine();

    QFont font100_;
    Position shown_;
    QLabel* message_ = nullptr;
    QLineEdit* fen_ = nullptr;
    QLabel* fenError_ = nullptr;
    QButtonGroup* side_ = nullptr;
    std::array<QCheckBox*, 4> castling_{};  // in the order of Castlings
    QLabel* reasons_ = nullptr;
    QLabel* evaluation_ = nullptr;
    QLabel* line_ = nullptr;
    QPushButton* engineButton_ = nullptr;
    EngineProcess* engine_ = nullptr;
    QString engineProgram_;  // as pelmo.conf names it; empty for Debian's stockfish
    bool engineOn_ = true;   // the button's state: off, the engine is left alone
    bool analysable_ = false;
};

}  // namespace pelmo
