// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// "转换选项": dithering, the background for transparent pixels, the byte
// order of exported words, the rest of the options' table (rotation, mirror,
// EXIF orientation) from their descriptions, and the exports' own pixel
// format ("导出格式"). The depth stays on the main window; the dialog keeps
// the one it was given.
class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConversionDialog(const ConversionOptions& options, QWidget* parent = nullptr);
    // With the exports' format too: none for the colour depth's.
    ConversionDialog(const ConversionOptions& options, std::optional<PixelFormat> exportFormat,
                     QWidget* parent = nullptr);

    // The options as the controls show them now.
    ConversionOptions Settings() const;
    // The exports' format as the list shows it: none for the colour depth's.
    std::optional<PixelFormat> ExportFormat() const;

    QComboBox* DitheringList() const { return m_dithering; }
    QCheckBox* BackgroundCheck() const { return m_hasBackground; }
    QLineEdit* BackgroundField() const { return m_background; }
    QPushButton* ColourButton() const { return m_chooseColour; }
    QComboBox* ByteOrderList() const { return m_byteOrder; }
    // "导出格式": the colour depth's, then every format of the table.
    QComboBox* ExportFormatList() const { return m_exportFormat; }
    // The control of another option of the table: the list of its values
    // ("rotate", "mirror"), the check box of a flag ("auto-orient"); null
    // for none.
    QComboBox* OptionList(const char* name) const;
    QCheckBox* OptionCheck(const char* name) const;
    QPushButton* OkButton() const { return m_ok; }

private:
    // A control made from the option's description alone.
    struct TableControl {
        const ConversionOptionInfo* info;
        QComboBox* list;
        QCheckBox* check;
    };
    void AddTableRow(const ConversionOptionInfo& info, const ConversionOptions& settings, QFormLayout* form);
    void ChooseColour();
    void UpdateControls();

    QComboBox* m_dithering = nullptr;
    QCheckBox* m_hasBackground = nullptr;
    QLineEdit* m_background = nullptr;
    QPushButton* m_chooseColour = nullptr;
    QComboBox* m_byteOrder = nullptr;
    QComboBox* m_exportFormat = nullptr;
    std::vector<TableControl> m_tableControls;
    QPushButton* m_ok = nullptr;
};
