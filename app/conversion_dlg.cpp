// SPDX-License-Identifier: MIT
#include "app/conversion_dlg.h"

#include "app/conversion_texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// White is what a transparent pixel most often stands in front of.
constexpr uint32_t kFirstBackground = 0xFFFFFF;

}  // namespace

// Passes no export format, so the export list opens on its first entry. The row is still shown and
// ExportFormat() still works.
ConversionDialog::ConversionDialog(const ConversionOptions& settings, QWidget* parent)
    : ConversionDialog(settings, std::nullopt, parent)
{
}

ConversionDialog::ConversionDialog(const ConversionOptions& settings, std::optional<PixelFormat> exportFormat,
                                   QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("转换选项"));

    m_dithering = new QComboBox(this);
    m_dithering->addItems(DitheringLabels());
    // The enum value serves as the list index, and Settings() casts the index back, so the labels
    // must stay in the order of the enumerators.
    m_dithering->setCurrentIndex(static_cast<int>(settings.dithering));

    m_hasBackground = new QCheckBox(tr("透明部分填充背景色"), this);
    m_hasBackground->setChecked(settings.background.has_value());
    // Without a background the field still holds a colour, so ticking the box gives a usable value
    // at once.
    m_background = new QLineEdit(BackgroundName(settings.background.value_or(kFirstBackground)), this);
    // The pattern accepts zero to six digits because a colour passes through shorter texts while
    // it is typed. UpdateControls() keeps OK disabled for a text that does not parse.
    m_background->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), m_background));
    m_background->setMaxLength(6);
    m_background->setToolTip(tr("RRGGBB，十六进制"));
    m_chooseColour = new QPushButton(tr("选择颜色…"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the colour chooser instead of accepting the dialog.
    m_chooseColour->setAutoDefault(false);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(m_hasBackground);
    backgroundRow->addWidget(m_background);
    backgroundRow->addWidget(m_chooseColour);

    m_byteOrder = new QComboBox(this);
    m_byteOrder->addItems(ByteOrderLabels());
    m_byteOrder->setCurrentIndex(static_cast<int>(settings.byteOrder));

    // The exports only: downloads keep the window's colour depth, which is
    // what the module takes.
    m_exportFormat = new QComboBox(this);
    // This entry carries no item data, which is how ExportFormat() tells it from the real formats
    // below it.
    m_exportFormat->addItem(tr("与颜色深度相同"));
    for (const PixelFormatInfo& info : PixelFormats())
        m_exportFormat->addItem(QString::fromLatin1(info.name), static_cast<int>(info.format));
    // findData() gives -1 for a format that is not in the list. The lower bound of 0 turns that
    // into the first entry, the colour depth's.
    if (exportFormat)
        m_exportFormat->setCurrentIndex(std::max(0, m_exportFormat->findData(static_cast<int>(*exportFormat))));
    m_exportFormat->setToolTip(tr("导出二进制、C头文件、索引和导出全部所用的像素格式；下载到模块总是用颜色深度"));

    auto* form = new QFormLayout;
    // In the options' own order, each with the label of its description.
    for (const ConversionOptionInfo& info : ConversionOptionInfos()) {
        const QString label = QCoreApplication::translate("convert", info.label);
        // These three options have controls built above and only need a row. If a name here
        // stopped matching the table, the option would get a second control from AddTableRow() and
        // the one built above would have no row.
        if (info.name == QLatin1String("dither"))
            form->addRow(label, m_dithering);
        else if (info.name == QLatin1String("background"))
            form->addRow(label, backgroundRow);
        else if (info.name == QLatin1String("byte-order"))
            form->addRow(label, m_byteOrder);
        else
            AddTableRow(info, settings, form);
    }
    form->addRow(tr("导出格式:"), m_exportFormat);
    auto* note = new QLabel(tr("字节顺序只用于导出；下载到模块总是低字节在前。"), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(m_hasBackground, &QCheckBox::toggled, this, &ConversionDialog::UpdateControls);
    connect(m_background, &QLineEdit::textChanged, this, &ConversionDialog::UpdateControls);
    connect(m_chooseColour, &QPushButton::clicked, this, &ConversionDialog::ChooseColour);
    // The signals were connected after the controls got their first values, so nothing has set the
    // enabled states yet. m_ok must exist by now.
    UpdateControls();
}

ConversionOptions ConversionDialog::Settings() const
{
    // Starts from default options and fills them from the controls, so an option comes back as
    // chosen only if it has a control here.
    ConversionOptions settings;
    // An empty list has index -1, which is no enumerator; it is read as 0.
    settings.dithering = static_cast<Dithering>(std::max(0, m_dithering->currentIndex()));
    // An unticked box means no background, even though the field keeps its text.
    settings.background = m_hasBackground->isChecked() ? ParseBackground(m_background->text()) : std::nullopt;
    settings.byteOrder = static_cast<ByteOrder>(std::max(0, m_byteOrder->currentIndex()));
    for (const TableControl& control : m_tableControls) {
        // Both kinds of control give an index into the option's values. A box gives 0 when clear
        // and 1 when ticked, so a flag must list its off value first and its on value second.
        const size_t value = control.list ? static_cast<size_t>(std::max(0, control.list->currentIndex()))
                                          : static_cast<size_t>(control.check->isChecked());
        // An option without values would give index 0 with size 0; it is skipped and keeps its
        // default.
        if (value < control.info->values.size())
            control.info->set(QLatin1String(control.info->values[value].name), settings);
    }
    return settings;
}

std::optional<PixelFormat> ConversionDialog::ExportFormat() const
{
    // The data is invalid for the first entry, and also when nothing is selected; both mean no
    // format of its own.
    const QVariant format = m_exportFormat->currentData();
    if (!format.isValid())
        return std::nullopt;
    return static_cast<PixelFormat>(format.toInt());
}

void ConversionDialog::AddTableRow(const ConversionOptionInfo& info, const ConversionOptions& settings,
                                   QFormLayout* form)
{
    // An option of fixed values: a list of their labels, or a check box for
    // a flag, with the value `settings` have.
    const QString current = info.get(settings);
    const QString label = QCoreApplication::translate("convert", info.label);
    // Keeps the address of the description, not a copy, so the options' table must outlive the
    // dialog. Just one of the two control pointers is set below, and Settings() relies on that.
    TableControl control{&info, nullptr, nullptr};
    if (IsFlag(info)) {
        control.check = new QCheckBox(label, this);
        control.check->setObjectName(QLatin1String(info.name));
        control.check->setChecked(current == FlagOnValue(info));
        // The box carries the label itself, so the row has no separate one.
        form->addRow(control.check);
    } else {
        control.list = new QComboBox(this);
        control.list->setObjectName(QLatin1String(info.name));
        // If no value matches the current one, the list stays on its first entry, which a combo
        // box selects when it is added.
        for (const OptionValue& value : info.values) {
            control.list->addItem(QCoreApplication::translate("convert", value.label));
            if (current == QLatin1String(value.name))
                control.list->setCurrentIndex(control.list->count() - 1);
        }
        form->addRow(label, control.list);
    }
    m_tableControls.push_back(control);
}

QComboBox* ConversionDialog::OptionList(const char* name) const
{
    // Finds only options made by AddTableRow() as a list. A flag's name gives null here, as do the
    // options with their own accessors, such as "dither".
    for (const TableControl& control : m_tableControls)
        if (control.list && control.info->name == QLatin1String(name))
            return control.list;
    return nullptr;
}

QCheckBox* ConversionDialog::OptionCheck(const char* name) const
{
    for (const TableControl& control : m_tableControls)
        if (control.check && control.info->name == QLatin1String(name))
            return control.check;
    return nullptr;
}

void ConversionDialog::ChooseColour()
{
    // A half-typed colour does not parse, so the chooser then opens on white.
    const uint32_t rgb = ParseBackground(m_background->text()).value_or(kFirstBackground);
    QColorDialog chooser(QColor::fromRgb(rgb), this);
    chooser.setWindowTitle(tr("背景色"));
    if (chooser.exec() != QDialog::Accepted)
        return;
    m_background->setText(BackgroundName(chooser.selectedColor().rgb()));
    // The colour button works while the box is clear, so picking a colour also turns the
    // background on. Cancelling the chooser changes neither the text nor the box.
    m_hasBackground->setChecked(true);
}

void ConversionDialog::UpdateControls()
{
    // Runs on each change of the box or the text. With the box clear the text does not matter and
    // OK is enabled.
    const bool on = m_hasBackground->isChecked();
    m_background->setEnabled(on);
    // A colour is six hex digits; until then there is nothing to keep.
    m_ok->setEnabled(!on || ParseBackground(m_background->text()).has_value());
}
