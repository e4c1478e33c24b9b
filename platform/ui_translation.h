// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_language.h"

#include <QTranslator>

// The running application's texts in `language` while this lives: English
// installs the catalogue built into the programs; Chinese, the language of
// the sources, installs Qt's own Chinese texts (its dialogs and buttons).
// Needs the QCoreApplication; removes what it installed when it goes.
class CUiTranslation {
public:
    explicit CUiTranslation(UiLanguage language);
    ~CUiTranslation();
    CUiTranslation(const CUiTranslation&) = delete;
    CUiTranslation& operator=(const CUiTranslation&) = delete;

    UiLanguage Language() const { return m_language; }
    // False when the language's catalogue could not be loaded (the texts
    // then stay Chinese, or Qt's stay English).
    bool Loaded() const { return m_installed; }

private:
    UiLanguage m_language;
    QTranslator m_translator;
    bool m_installed = false;
};
