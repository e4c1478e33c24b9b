// SPDX-License-Identifier: MIT
#include "app/adjust_image_dlg.h"

#include "app/dialog_units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A whole number as typed: optional blanks around an optionally signed run
// of digits.
bool ParseWholeNumber(const QString& text, int& out)
{
    // Static, so the expression is compiled once. The anchors make the whole text count: " 12 "
    // and "+7" match, "12.5", "1 2" and an empty field do not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern sets no limit on the digits, so the conversion can still overflow: "99999999999"
    // matches, fails here and is told as not being a whole number, not as out of range.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return false;
    out = value;
    return true;
}

// The buddy has to exist before its label: the letter after "&" in the text is the shortcut that
// moves the focus to it. The parent owns the label.
QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // The rectangle is the layout's; a wider font must not clip the text.
    label->setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(label->sizeHint())));
    return label;
}

}  // namespace

QString NotAWholeNumberText() { return QCoreApplication::translate("ResizeDialog", "请输入一个整数。"); }

QString OutOfRangeText(int low, int high)
{
    return QCoreApplication::translate("ResizeDialog", "请输入一个介于 %1 和 %2 之间的整数。").arg(low).arg(high);
}

// Builds the controls at fixed places, widens the layout for long texts and last fills in the
// members' values. `prompts` is kept as a reference and must outlive the dialog.
ResizeDialog::ResizeDialog(IUiPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts)
{
    setWindowTitle(tr("调整大小"));
    // Set before the dialog units are made, as they are taken from font(); the other way round the
    // places would belong to another font.
    setFont(DialogFont(QStringLiteral("MS Shell Dlg"), 8));
    const DialogUnits du(font());
    setFixedSize(du.Size(220, 200));

    // Created in tab order.
    auto* group = new QGroupBox(tr("重新调整大小"), this);
    // The frame is only drawn around the controls: they are children of the dialog, not of the
    // group, so their places count from the dialog's corner, and as siblings the two radio buttons
    // exclude each other.
    group->setGeometry(du.Rect(12, 11, 192, 139));

    m_radioCrop = new QRadioButton(tr("裁剪"), this);
    m_radioStretch = new QRadioButton(tr("伸缩"), this);
    QLabel* modeLabel = AddLabel(this, tr("方式(&T):"), du.Rect(30, 29, 29, 8), m_radioCrop);
    m_radioCrop->setGeometry(du.Rect(78, 28, 32, 10));
    m_radioStretch->setGeometry(du.Rect(132, 28, 32, 10));
    for (QRadioButton* radio : {m_radioCrop, m_radioStretch})
        radio->resize(radio->size().expandedTo(radio->sizeHint()));

    m_editWidth = new QLineEdit(this);
    QLabel* widthLabel = AddLabel(this, tr("水平(&H):"), du.Rect(30, 54, 30, 8), m_editWidth);
    m_editWidth->setGeometry(du.Rect(78, 49, 96, 16));

    m_editHeight = new QLineEdit(this);
    QLabel* heightLabel = AddLabel(this, tr("垂直(&V):"), du.Rect(30, 79, 29, 8), m_editHeight);
    m_editHeight->setGeometry(du.Rect(78, 75, 96, 16));

    m_checkKeepAspect = new QCheckBox(tr("保持纵横比(&M)"), this);
    m_checkKeepAspect->setGeometry(du.Rect(30, 104, 78, 12));
    m_checkConvertAll = new QCheckBox(tr("转换所有图片(&A)"), this);
    m_checkConvertAll->setGeometry(du.Rect(30, 125, 83, 12));
    for (QCheckBox* check : {m_checkKeepAspect, m_checkConvertAll})
        check->resize(check->size().expandedTo(check->sizeHint()));

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(du.Rect(76, 165, 65, 20));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ResizeDialog::accept);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(du.Rect(145, 165, 65, 20));
    connect(cancel, &QPushButton::clicked, this, &ResizeDialog::reject);

    // Texts wider than the template's places (English ones): the controls
    // move right of their labels, and the frame and the dialog widen to hold
    // what they frame, the buttons staying at the right edge. The template's
    // own texts fit, and nothing moves for them.
    int labelsRight = 0;
    for (const QLabel* label : {modeLabel, widthLabel, heightLabel})
        labelsRight = std::max(labelsRight, label->geometry().right());
    // The edits must begin X(4) right of the widest label. With labels ending at pixel 120, X(4) =
    // 7 and the edits at 117, the four controls move by 120 + 7 - 117 = 10; labels ending at 90
    // give a negative number, hence 0.
    const int shift = std::max(0, labelsRight + du.X(4) - m_editWidth->x());
    for (QWidget* control : std::initializer_list<QWidget*>{m_radioCrop, m_radioStretch, m_editWidth, m_editHeight})
        control->move(control->x() + shift, control->y());
    // Measured after the move above, since the shifted controls are what the frame has to hold.
    int framedRight = 0;
    for (const QWidget* child : std::initializer_list<const QWidget*>{m_radioStretch, m_editWidth, m_editHeight,
                                                                      m_checkKeepAspect, m_checkConvertAll})
        framedRight = std::max(framedRight, child->geometry().right());
    const int widen = std::max(0, framedRight + du.X(12) - group->geometry().right());
    if (widen > 0) {
        group->resize(group->width() + widen, group->height());
        for (QPushButton* button : {ok, cancel})
            button->move(button->x() + widen, button->y());
        setFixedSize(width() + widen, height());
    }

    // A caller that changes the members after this has to call ShowChoices() itself for the
    // controls to follow.
    ShowChoices();
    m_radioCrop->setFocus();
}

ResizeDialog::~ResizeDialog() = default;

QWidget* ResizeDialog::Control(int id) const
{
    switch (id) {
    case kRadioCrop: return m_radioCrop;
    case kRadioStretch: return m_radioStretch;
    case kCheckKeepAspect: return m_checkKeepAspect;
    case kCheckConvertAll: return m_checkConvertAll;
    case kEditWidth: return m_editWidth;
    case kEditHeight: return m_editHeight;
    default: return nullptr;
    }
}

// Takes one side from its edit. `value` is written only when the number passes both checks;
// otherwise it keeps its old value, and the text stays selected so that typing replaces it.
bool ResizeDialog::ExchangeSide(QLineEdit* edit, int& value)
{
    int parsed = 0;
    QString problem;
    if (!ParseWholeNumber(edit->text(), parsed))
        problem = NotAWholeNumberText();
    else if (parsed < kMinSide || parsed > kMaxSide)
        problem = OutOfRangeText(kMinSide, kMaxSide);
    if (!problem.isEmpty()) {
        m_prompts.Message(problem, MsgButtons::Ok, MsgIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = parsed;
    return true;
}

// Moves the choices from the members to the controls, or back when `save`. Saving writes mode and
// check boxes before the numbers are checked, so a false result can leave them, and a valid width,
// already changed.
bool ResizeDialog::ExchangeChoices(bool save)
{
    if (!save) {
        // Neither button is checked for a mode outside the group.
        m_radioCrop->setAutoExclusive(false);
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusion is
        // lifted while both are set and put back afterwards.
        m_radioStretch->setAutoExclusive(false);
        m_radioCrop->setChecked(mode == 0);
        m_radioStretch->setChecked(mode == 1);
        m_radioCrop->setAutoExclusive(true);
        m_radioStretch->setAutoExclusive(true);
        m_checkKeepAspect->setChecked(keepAspect);
        m_checkConvertAll->setChecked(convertAll);
        m_editWidth->setText(QString::number(pictureWidth));
        m_editHeight->setText(QString::number(pictureHeight));
        return true;
    }
    mode = m_radioCrop->isChecked() ? 0 : m_radioStretch->isChecked() ? 1 : -1;
    keepAspect = m_checkKeepAspect->isChecked();
    convertAll = m_checkConvertAll->isChecked();
    // A bad width ends the check here: the height is not read, and only one message appears.
    return ExchangeSide(m_editWidth, pictureWidth) && ExchangeSide(m_editHeight, pictureHeight);
}

void ResizeDialog::accept()
{
    if (TakeChoices())
        QDialog::accept();
}
