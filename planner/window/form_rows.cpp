#include "planner/window/form_rows.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionFrame>

#include "common/window/readable_controls.h"
#include "planner/text/captions.h"

namespace planner {

namespace {

// The widest number the form's fields are made to show whole: a 32-bit
// figure of the report with its sign and two decimals; a count of values
// is at most 10000.
constexpr char kWidestNumber[] = "-2147483648,00";
// A choice narrows down to this many characters of its item where the
// window has no more room, showing its cut (common::CuttingChoice), and
// lists its items whole: the form fits a screen of 1024 pixels and less,
// and the window opens wide enough to show them whole where it can.
constexpr int kChoiceCharacters = 14;

// A control of a group: the group's name and the part's.
QString PartName(const char* group, const char* part) { return QString::fromLatin1(group) + QString::fromLatin1(part); }

}  // namespace

QComboBox* AddCombo(const QString& name, const QString& accessibleName) {
    auto* combo = new common::CuttingChoice;
    combo->setObjectName(name);
    combo->setAccessibleName(accessibleName);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kChoiceCharacters);
    return combo;
}

QLineEdit* AddEdit(const QString& name, const QString& accessibleName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    // As wide as its widest number, the frame and Qt's margins around the
    // text counted as QLineEdit's own size hint counts them; the room left
    // goes to the choices.
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QSize text(edit->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestNumber)) + 4,
                     edit->fontMetrics().height());
    edit->setFixedWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
    return edit;
}

QPushButton* AddButton(const char* name, const QString& words) {
    auto* button = new QPushButton(words);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QPushButton* AddButton(QLayout* bar, const char* name, const char* caption) {
    QPushButton* button = AddButton(name, QString::fromUtf8(caption));
    bar->addWidget(button);
    return button;
}

void ListWhole(QComboBox* combo) {
    const int narrowest = combo->minimumSizeHint().width();
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(narrowest);
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + combo->view()->frameWidth() * 2 + 24);
}

void BuildSweepControls(SweepControls& controls, const char* name, const QString& words, QGridLayout* grid, int row,
                        int column) {
    const QString first = QString::fromUtf8(kSweepFirstLabel);
    const QString last = QString::fromUtf8(kSweepLastLabel);
    const QString spacing = QString::fromUtf8(kSweepStepChoice);
    grid->addWidget(new QLabel(words), row, column);
    controls.box = AddCombo(PartName(name, "Box"), words);
    grid->addWidget(controls.box, row, column + 1);
    grid->addWidget(new QLabel(first), row, column + 2);
    controls.first = AddEdit(PartName(name, "First"), first);
    grid->addWidget(controls.first, row, column + 3);
    grid->addWidget(new QLabel(last), row, column + 4);
    controls.last = AddEdit(PartName(name, "Last"), last);
    grid->addWidget(controls.last, row, column + 5);
    controls.spacing = AddCombo(PartName(name, "Spacing"), spacing);
    grid->addWidget(controls.spacing, row, column + 6);
    controls.step = AddEdit(PartName(name, "Step"), spacing);
    grid->addWidget(controls.step, row, column + 7);
}

void BuildConditionControls(ConditionControls& controls, const char* name, const QString& words, QGridLayout* grid,
                            int row, int column) {
    grid->addWidget(new QLabel(words), row, column);
    controls.kind = AddCombo(PartName(name, "Kind"), words);
    grid->addWidget(controls.kind, row, column + 1, 1, 2);
    controls.figure = AddCombo(PartName(name, "Figure"), words);
    grid->addWidget(controls.figure, row, column + 3, 1, 2);
    controls.bound = AddEdit(PartName(name, "Bound"), words);
    grid->addWidget(controls.bound, row, column + 5);
}

}  // namespace planner
