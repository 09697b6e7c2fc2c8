/*
 * Builds the panel beside the board and keeps it in step with the position the window hands to
 * showPosition(), which refills the FEN field, the side buttons, the castling boxes and the list
 * of reasons the position is impossible, then calls analyse(). The panel never changes that
 * position itself. The FEN field, the side buttons and the castling boxes emit signals, then
 * redraw from shown_, so each control shows the window's position until the window calls
 * showPosition() again. analyse() decides whether to ask the EngineProcess about shown_.
 * showReport() runs after every analyse() and on each reportChanged, and turns the engine's report
 * into the evaluation and best-line labels, using only analysis whose FEN matches shown_.
 */
#include "app/sidepanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/engineprocess.h"
#include "app/words.h"
#include "diagram/fen.h"
#include "engine/analysistext.h"
#include "readers/read.h"
#include "rules/impossible.h"
#include "view/boardgeometry.h"

namespace pelmo {

namespace {

const QString FenCaption = QStringLiteral("FEN:");
const QString SideCaption = QStringLiteral("手番:");
const QString WhiteToMove = QStringLiteral("白番");
const QString BlackToMove = QStringLiteral("黒番");
const QString CastlingCaption = QStringLiteral("キャスリング:");
const QString WhiteSide = QStringLiteral("白");
const QString BlackSide = QStringLiteral("黒");
const QString KingSide = QStringLiteral("キング側");
const QString QueenSide = QStringLiteral("クイーン側");
const QString PositionCaption = QStringLiteral("局面:");
const QString AnalysisCaption = QStringLiteral("解析:");
const QString StopEngine = QStringLiteral("停止");
const QString StartEngine = QStringLiteral("開始");
const QString UnreadableFen = QStringLiteral("読めません。FEN（8段×8マスの駒の並び）も盤面の図もありません。");
const QString UnplayableMove = QStringLiteral("読めません。棋譜の %1 が指せません。");
const QString NotAnalysable = QStringLiteral("この局面は解析できません。");
const QString EngineStarting = QStringLiteral("エンジンを起動しています…");
const QString EngineSearching = QStringLiteral("解析中…");
const QString EngineOff = QStringLiteral("解析は止めてあります。");
const QString EngineNotFound = QStringLiteral("エンジンが見つかりません。sudo apt install %1 で入れてください。");
const QString ConfiguredEngineNotFound = QStringLiteral("pelmo.conf の engine（%1）が見つかりません。");
const QString EngineCannotStart = QStringLiteral("エンジン（%1）を起動できません。");
const QString EngineCrashed = QStringLiteral("エンジンが止まりました。次の局面でまた起動します。");
const QString EngineNoAnswer = QStringLiteral("エンジンが応答しないので終わらせました。");
const QString EvaluationText = QStringLiteral("評価 %1　深さ %2");
const QString BestLineText = QStringLiteral("最善 %1");
const QString AnalysisNote = QStringLiteral("評価 %1　最善 %2（深さ %3）");
// The sign of a figure for Black, as typeset.
constexpr std::string_view Minus = "\u2212";

const QColor FailureColour(192, 0, 0);
const QColor MarkedFieldColour(255, 221, 221);

// Narrows each code point of the FEN to one char; the result is the key compared with the engine
// report's fen in analyse(), showReport() and analysisNote().
std::string fenOf(const Position& p) {
    const std::u32string fen = writeFen(p).text;
    return {fen.begin(), fen.end()};
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QLabel* wrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // The text can be selected and copied with the mouse but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A colour of our own for `role`, or the one the widget inherits.
void colour(QWidget* w, QPalette::ColorRole role, const std::optional<QColor>& c) {
    // An empty QPalette makes the widget take its colours from its parent again, which undoes an
    // earlier mark.
    if (!c) return w->setPalette(QPalette());
    // Only `role` is set in this palette, so Qt resolves every other role from the parent.
    QPalette palette;
    palette.setColor(role, *c);
    w->setPalette(palette);
}

}  // namespace

SidePanel::SidePanel(const EngineConfig& engine, QWidget* parent)
    : QWidget(parent), font100_(font()), engineProgram_(QString::fromStdString(engine.program.value_or(""))) {
    // Each change in the engine's report redraws the evaluation and best line through
    // showReport().
    engine_ = new EngineProcess(findEngine(engineProgram_), engine.settings(), this);
    connect(engine_, &EngineProcess::reportChanged, this, &SidePanel::showReport);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    message_ = wrappedLabel(this);
    column->addWidget(message_);
    column->addWidget(caption(FenCaption, this));
    column->addWidget(fen_ = new QLineEdit(this));
    connect(fen_, &QLineEdit::returnPressed, this, &SidePanel::readFen);
    // Any keystroke clears a failure mark, so the red field and its reason last only until the
    // text is changed.
    connect(fen_, &QLineEdit::textEdited, this, [this] { markFen({}); });
    column->addWidget(fenError_ = wrappedLabel(this));
    colour(fenError_, QPalette::WindowText, FailureColour);
    fenError_->hide();
    column->addWidget(sideRow());
    column->addWidget(caption(CastlingCaption, this));
    column->addWidget(castlingGrid());
    column->addWidget(caption(PositionCaption, this));
    column->addWidget(reasons_ = wrappedLabel(this));
    colour(reasons_, QPalette::WindowText, FailureColour);
    column->addWidget(caption(AnalysisCaption, this));
    column->addWidget(engineRow());
    column->addWidget(line_ = wrappedLabel(this));
    column->addStretch();
    // Runs last, once every child exists: the font set here is inherited by all of them.
    setZoom(1);
}

SidePanel::~SidePanel() = default;

QWidget* SidePanel::sideRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(SideCaption, row));
    side_ = new QButtonGroup(this);
    for (const Side s : {Side::White, Side::Black}) {
        auto* b = new QRadioButton(s == Side::White ? WhiteToMove : BlackToMove, row);
        // The button id is int(Side), so showPosition() finds the button by int(position.toMove)
        // and idClicked compares the id with shown_.toMove.
        side_->addButton(b, int(s));
        layout->addWidget(b);
    }
    // The same act as 手番を入れ替える: the window switches the side, and the button follows.
    connect(side_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id != int(shown_.toMove)) emit sideSwitched();
        // Checks shown_'s side again at once; if the window does switch, its next showPosition()
        // checks the other button.
        showPosition(shown_);
    });
    layout->addStretch();
    return row;
}

QWidget* SidePanel::castlingGrid() {
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(0);
    layout->addWidget(caption(WhiteSide, grid), 0, 0);
    layout->addWidget(caption(BlackSide, grid), 1, 0);
    for (std::size_t i = 0; i < castling_.size(); ++i) {
        const CastlingSquares& c = Castlings[i];
        // A rook on file 8 means king side, so it goes in column 1; any other file means queen
        // side and column 2.
        const bool kingSide = c.rook.file() == 8;
        castling_[i] = new QCheckBox(kingSide ? KingSide : QueenSide, grid);
        // Row 0 is White and row 1 Black; column 0 holds the row captions.
        layout->addWidget(castling_[i], c.side == Side::White ? 0 : 1, kingSide ? 1 : 2);
        connect(castling_[i], &QCheckBox::clicked, this, [this, right = c.right](bool on) {
            emit castlingChosen(right, on);
            // Redrawing from shown_ undoes the click until the window answers with a position that
            // has the right changed.
            showPosition(shown_);
        });
    }
    // The empty fourth column takes the spare width, keeping the boxes beside their captions.
    layout->setColumnStretch(3, 1);
    return grid;
}

QWidget* SidePanel::engineRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(evaluation_ = wrappedLabel(row), 1);
    engineButton_ = new QPushButton(StopEngine, row);
    connect(engineButton_, &QPushButton::clicked, this, &SidePanel::switchEngine);
    // AlignTop keeps the button at the top when the evaluation wraps onto several lines.
    layout->addWidget(engineButton_, 0, Qt::AlignTop);
    return row;
}

void SidePanel::setZoom(double zoom) {
    // Always scaled from the font at construction, so zooms do not compound: a 10 pt font at 1.5
    // becomes 15 pt, and at 1.5 again is still 15 pt.
    QFont f = font100_;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * zoom);
    else
        f.setPixelSize(int(f.pixelSize() * zoom));
    setFont(f);
    // At 1.5 the width is int(232 × 1.5) = 348.
    setFixedSize(int(Width * zoom), BoardGeometry{zoom}.size());
}

void SidePanel::showMessage(const QString& message, bool failure) {
    message_->setText(message);
    colour(message_, QPalette::WindowText, failure ? std::optional(FailureColour) : std::nullopt);
}

void SidePanel::showPosition(const Position& position) {
    shown_ = position;
    const QString fen = QString::fromStdU32String(writeFen(position).text);
    // Text being typed stays until Enter; what the board shows comes back with the next change after it.
    if (!(fen_->hasFocus() && fen_->isModified()) && fen_->text() != fen) {
        fen_->setText(fen);
        // The cursor goes back to the start so the beginning of a long FEN is in view.
        fen_->setCursorPosition(0);
        // The field now matches the board, so an earlier failure mark no longer applies.
        markFen({});
    }
    side_->button(int(position.toMove))->setChecked(true);
    // A box is disabled when `ban` leaves its right unallowed, and checked when castlingInForce()
    // finds the right in force.
    const CastlingRights allowed = allowedCastling(position.ban), inForce = castlingInForce(position);
    for (std::size_t i = 0; i < castling_.size(); ++i) {
        castling_[i]->setEnabled(allowed.has(Castlings[i].right));
        castling_[i]->setChecked(inForce.has(Castlings[i].right));
    }
    QStringList reasons;
    for (const rules::Impossibility& reason : rules::impossibilities(position)) reasons << Words::reason(reason);
    reasons_->setText(reasons.join(u'\n'));
    // Only a position with no impossibilities is sent to the engine; analyse() stops the engine
    // for any other.
    analysable_ = reasons.empty();
    // Last, because analyse() reads shown_ and analysable_, both set above.
    analyse();
}

void SidePanel::readFen() {
    // shown_ is passed as the starting point; when a move named in the text cannot be played from
    // it, read.unplayable holds that move.
    const Reading read = readPosition(fen_->text().toStdU32String(), shown_);
    if (!read.position || read.tookNothing)
        return markFen(read.unplayable.empty() ? UnreadableFen
                                               : UnplayableMove.arg(QString::fromStdU32String(read.unplayable)));
    // Clearing the modified flag lets the next showPosition() replace the text with the window's
    // FEN.
    fen_->setModified(false);
    markFen({});
    // shown_ stays as it is; the field follows only when the window passes the new position back.
    emit positionEntered(*read.position);
}

void SidePanel::markFen(const QString& why) {
    colour(fen_, QPalette::Base, why.isEmpty() ? std::nullopt : std::optional(MarkedFieldColour));
    fenError_->setText(why);
    fenError_->setVisible(!why.isEmpty());
}

void SidePanel::switchEngine() {
    engineOn_ = !engineOn_;
    engineButton_->setText(engineOn_ ? StopEngine : StartEngine);
    // Turned on, the analyse() below asks the engine again; turned off, showReport() shows
    // EngineOff.
    if (!engineOn_) engine_->stop();
    analyse();
}

void SidePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // analyse() asks nothing while the panel is hidden, so the request waits until the panel is
    // shown.
    analyse();
}

void SidePanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    engine_->stop();
}

void SidePanel::analyse() {
    const EngineReport& r = engine_->report();
    const std::string fen = fenOf(shown_);
    // A report for this FEN with status Stopped or Off counts as not asked, so a search that was
    // stopped is started again when the panel shows or the engine is turned back on.
    const bool asked = r.analysis.fen == fen && r.status != EngineStatus::Stopped && r.status != EngineStatus::Off;
    // A failed engine is tried again for the next position, not for the one it failed on.
    if (isVisible() && engineOn_ && analysable_ && !asked) engine_->analyse({fen, shown_.toMove});
    // Runs even when the engine is switched off, so no search goes on for an impossible position.
    if (!analysable_) engine_->stop();
    showReport();
}

// A hidden label counts as no error, whatever text it still holds.
QString SidePanel::fenError() const { return fenError_->isHidden() ? QString() : fenError_->text(); }
QString SidePanel::message() const { return message_->text(); }
QString SidePanel::evaluation() const { return evaluation_->text(); }
QString SidePanel::bestLine() const { return line_->text(); }
QString SidePanel::reasons() const { return reasons_->text(); }

std::u32string SidePanel::analysisNote() const {
    const EngineAnalysis& a = engine_->report().analysis;
    if (!analysable_ || !a.score || a.fen != fenOf(shown_)) return {};
    QStringList moves;
    for (const std::string& m : shownLine(a)) moves << QString::fromStdString(m);
    const QString evaluation = QString::fromStdString(evaluationText(*a.score, a.toMove, Minus));
    // The two arguments given first fill %1 and %2, and the depth fills %3.
    return AnalysisNote.arg(evaluation, moves.join(u' '), QString::number(a.depth)).toStdU32String() + U"\r\n";
}

QCheckBox* SidePanel::castlingBox(CastlingRights::Right right) const {
    for (std::size_t i = 0; i < castling_.size(); ++i)
        if (Castlings[i].right == right) return castling_[i];
    // nullptr when no entry of Castlings has `right`.
    return nullptr;
}

namespace {

// With no program configured, NotFound names the default package and CannotStart the default
// program; any other status that reaches here reads as no answer.
QString failureText(EngineStatus status, const QString& configured) {
    switch (status) {
        case EngineStatus::NotFound:
            return configured.isEmpty() ? EngineNotFound.arg(QLatin1String(DefaultEnginePackage))
                                        : ConfiguredEngineNotFound.arg(configured);
        case EngineStatus::CannotStart:
            return EngineCannotStart.arg(configured.isEmpty() ? QLatin1String(DefaultEngine) : configured);
        case EngineStatus::Crashed: return EngineCrashed;
        default: return EngineNoAnswer;
    }
}

}  // namespace

void SidePanel::showReport() {
    const EngineReport& r = engine_->report();
    const bool current = r.analysis.fen == fenOf(shown_);
    const EngineAnalysis& a = r.analysis;
    QString evaluation, line;
    // The order decides: a failure is checked before the FEN, so a failure reported for an earlier
    // position still shows, while a score for another position shows as EngineOff even while the
    // engine is on.
    if (!analysable_)
        evaluation = NotAnalysable;
    else if (isFailure(r.status))
        evaluation = failureText(r.status, engineProgram_);
    else if (!current || (!a.score && !engineOn_))
        evaluation = EngineOff;
    else if (!a.score)
        evaluation = r.status == EngineStatus::Starting ? EngineStarting : EngineSearching;
    else
        evaluation = EvaluationText.arg(QString::fromStdString(evaluationText(*a.score, a.toMove, Minus))).arg(a.depth);
    // The best line is left empty unless the report is for the position shown, so an old line is
    // cleared.
    if (analysable_ && current && !a.line.empty()) {
        QStringList moves;
        for (const std::string& m : shownLine(a)) moves << QString::fromStdString(m);
        line = BestLineText.arg(moves.join(QLatin1Char(' ')));
    }
    evaluation_->setText(evaluation);
    line_->setText(line);
}

}  // namespace pelmo
