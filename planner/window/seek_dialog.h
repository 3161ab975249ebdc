// «Подбор значения…»: the box, the figure, «не меньше» / «не больше» /
// «равно» and the target, the range to search and which end is wanted;
// the answer found on a grid and then by bisection on the report itself
// (Seek), off the window's thread and cancellable, with the figure there;
// «Подставить» writes it into the box through the plan's document, as if
// typed over the box's text: the box's undo takes it back, and a save
// keeps it. Modeless: the planner answers meanwhile.
#pragma once

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "planner/trial/refine.h"
#include "planner/window/newest_run.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace planner {

class PlanDocument;
struct SeekForm;

class SeekDialog : public QDialog {
    Q_OBJECT

public:
    // What the dialog starts with: the box and the range to search (as
    // typed), the figure; and where the other boxes come from when the
    // seek runs.
    struct Start {
        Box box = Box::Production;
        QString from = QStringLiteral("0");
        QString to = QStringLiteral("1000");
        Figure figure = Figure::NetProfit;
        QString periods = QStringLiteral("1");  // how many periods out, as typed
        std::function<BoxTexts()> base;
    };
    SeekDialog(QWidget* parent, PlanDocument& plan, Start start);
    ~SeekDialog() override;

    // «Подобрать»: a request the form does not make is refused with a
    // message and changes nothing.
    void Run();
    // «Отмена» of a seek running.
    void Cancel();
    // «Подставить»: the value found into its box.
    void Apply();

    bool busy() const { return cancel_ != nullptr; }
    const std::optional<SeekResult>& result() const { return result_; }

signals:
    // A seek's answer is shown.
    void answered();

private:
    friend struct SeekForm;  // the form's table, which names the members below

    // «Закрыть».
    void Close() { close(); }
    // The request and how many periods out it looks.
    struct Asked {
        SeekRequest request;
        std::size_t periods = 1;
    };
    std::optional<Asked> Request(QString& refusal) const;
    // The answer and, for a value found several periods out, what went
    // wrong on the way of its projection.
    struct Answer {
        SeekResult result;
        QString onTheWay;
    };
    // The newest seek's answer.
    void Arrived(const Asked& asked, const Answer& answer);

    PlanDocument& plan_;
    std::function<BoxTexts()> base_;
    QComboBox* box_ = nullptr;
    QComboBox* figure_ = nullptr;
    QComboBox* relation_ = nullptr;
    QLineEdit* target_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* precision_ = nullptr;
    QComboBox* which_ = nullptr;
    QLineEdit* periods_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* apply_ = nullptr;
    QLabel* answer_ = nullptr;

    NewestRun running_;
    std::shared_ptr<std::atomic<bool>> cancel_;  // of the seek running, if any
    std::optional<SeekRequest> request_;         // of the answer shown
    std::optional<SeekResult> result_;
};

}  // namespace planner
