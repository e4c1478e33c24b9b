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

ConversionDialog::ConversionDialog(const ConversionOptions& settings, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("转换选项"));

    m_dithering = new QComboBox(this);
    m_dithering->addItems(DitheringLabels());
    m_dithering->setCurrentIndex(static_cast<int>(settings.dithering));

    m_hasBackground = new QCheckBox(QStringLiteral("透明部分填充背景色"), this);
    m_hasBackground->setChecked(settings.background.has_value());
    m_background = new QLineEdit(BackgroundName(settings.background.value_or(kFirstBackground)), this);
    m_background->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), m_background));
    m_background->setMaxLength(6);
    m_background->setToolTip(QStringLiteral("RRGGBB，十六进制"));
    m_chooseColour = new QPushButton(QStringLiteral("选择颜色…"), this);
    m_chooseColour->setAutoDefault(false);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(m_hasBackground);
    backgroundRow->addWidget(m_background);
    backgroundRow->addWidget(m_chooseColour);

    m_byteOrder = new QComboBox(this);
    m_byteOrder->addItems(ByteOrderLabels());
    m_byteOrder->setCurrentIndex(static_cast<int>(settings.byteOrder));

    auto* form = new QFormLayout;
    // In the options' own order, each with the label of its description.
    for (const ConversionOptionInfo& info : ConversionOptionInfos()) {
        const QString label = QString::fromUtf8(info.label);
        if (info.name == QLatin1String("dither"))
            form->addRow(label, m_dithering);
        else if (info.name == QLatin1String("background"))
            form->addRow(label, backgroundRow);
        else if (info.name == QLatin1String("byte-order"))
            form->addRow(label, m_byteOrder);
        else
            AddTableRow(info, settings, form);
    }
    auto* note = new QLabel(QStringLiteral("字节顺序只用于导出；下载到模块总是低字节在前。"), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(m_hasBackground, &QCheckBox::toggled, this, &ConversionDialog::UpdateControls);
    connect(m_background, &QLineEdit::textChanged, this, &ConversionDialog::UpdateControls);
    connect(m_chooseColour, &QPushButton::clicked, this, &ConversionDialog::ChooseColour);
    UpdateControls();
}

ConversionOptions ConversionDialog::Settings() const
{
    ConversionOptions settings;
    settings.dithering = static_cast<Dithering>(std::max(0, m_dithering->currentIndex()));
    settings.background = m_hasBackground->isChecked() ? ParseBackground(m_background->text()) : std::nullopt;
    settings.byteOrder = static_cast<ByteOrder>(std::max(0, m_byteOrder->currentIndex()));
    for (const TableControl& control : m_tableControls) {
        const size_t value = control.list ? static_cast<size_t>(std::max(0, control.list->currentIndex()))
                                          : static_cast<size_t>(control.check->isChecked());
        if (value < control.info->values.size())
            control.info->set(QLatin1String(control.info->values[value].name), settings);
    }
    return settings;
}

void ConversionDialog::AddTableRow(const ConversionOptionInfo& info, const ConversionOptions& settings,
                                   QFormLayout* form)
{
    // An option of fixed values: a list of their labels, or a check box for
    // a flag, with the value `settings` have.
    const QString current = info.get(settings);
    const QString label = QCoreApplication::translate("convert", info.label);
    TableControl control{&info, nullptr, nullptr};
    if (IsFlag(info)) {
        control.check = new QCheckBox(label, this);
        control.check->setObjectName(QLatin1String(info.name));
        control.check->setChecked(current == FlagOnValue(info));
        form->addRow(control.check);
    } else {
        control.list = new QComboBox(this);
        control.list->setObjectName(QLatin1String(info.name));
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
    const uint32_t rgb = ParseBackground(m_background->text()).value_or(kFirstBackground);
    QColorDialog chooser(QColor::fromRgb(rgb), this);
    chooser.setWindowTitle(QStringLiteral("背景色"));
    if (chooser.exec() != QDialog::Accepted)
        return;
    m_background->setText(BackgroundName(chooser.selectedColor().rgb()));
    m_hasBackground->setChecked(true);
}

void ConversionDialog::UpdateControls()
{
    const bool on = m_hasBackground->isChecked();
    m_background->setEnabled(on);
    // A colour is six hex digits; until then there is nothing to keep.
    m_ok->setEnabled(!on || ParseBackground(m_background->text()).has_value());
}
