// SPDX-License-Identifier: MIT
#include "platform/ui_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Outside any namespace, as the resource's initialiser is declared.
static void RegisterCatalogues() { Q_INIT_RESOURCE(lumiq_translations); }

CUiTranslation::CUiTranslation(UiLanguage language) : m_language(language)
{
    // The catalogue lives in a static library: naming it here links it in.
    static const bool registered = [] {
        RegisterCatalogues();
        return true;
    }();
    Q_UNUSED(registered);
    const bool loaded = language == UiLanguage::English
                            ? m_translator.load(QStringLiteral(":/lumiq/translations/lumiq_en.qm"))
                            : m_translator.load(QStringLiteral("qtbase_zh_CN"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    m_installed = loaded && QCoreApplication::installTranslator(&m_translator);
}

CUiTranslation::~CUiTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}
