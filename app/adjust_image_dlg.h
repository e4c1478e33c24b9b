// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// "调整大小": asks for the new width and height of pictures and how to fit
// them. A new dialog is made for each use, so it always opens with the
// initial values below.
class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    // Control IDs.
    static constexpr int kRadioCrop = 1019;
    static constexpr int kRadioStretch = 1020;
    static constexpr int kCheckKeepAspect = 1021;
    static constexpr int kCheckConvertAll = 1022;
    static constexpr int kEditWidth = 1006;
    static constexpr int kEditHeight = 1007;
    static constexpr int kMinSide = 1;
    static constexpr int kMaxSide = 2000;

    // `prompts` shows the validation messages.
    explicit ResizeDialog(IUiPrompts& prompts, QWidget* parent = nullptr);
    ~ResizeDialog() override;

    // Puts the choices into the controls.
    void ShowChoices() { ExchangeChoices(false); }
    // Reads and checks the controls (mode, keep aspect, all pictures, width,
    // height, in that order) and stops at the first field that is not a
    // whole number from 1 to 2000: its message is shown, the focus goes to
    // it and false is returned.
    bool TakeChoices() { return ExchangeChoices(true); }

    QWidget* Control(int id) const;

    int mode = 0;            // 0 = crop, 1 = stretch
    bool keepAspect = true;  // stretch only
    bool convertAll = false; // every picture instead of the current one
    int pictureWidth = 640;
    int pictureHeight = 480;

public slots:
    void accept() override;  // OK: closes only when the fields are valid

private:
    bool ExchangeChoices(bool save);
    bool ExchangeSide(QLineEdit* edit, int& value);

    IUiPrompts& m_prompts;
    QRadioButton* m_radioCrop = nullptr;
    QRadioButton* m_radioStretch = nullptr;
    QCheckBox* m_checkKeepAspect = nullptr;
    QCheckBox* m_checkConvertAll = nullptr;
    QLineEdit* m_editWidth = nullptr;
    QLineEdit* m_editHeight = nullptr;
};

// The texts of the validation messages.
QString NotAWholeNumberText();
QString OutOfRangeText(int low, int high);
