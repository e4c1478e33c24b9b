// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QtGlobal>

// Sets LUMIQ_EXTRA_PORTS (ports the port list shows besides the system's)
// for the lifetime of the object.
class ExtraPorts {
public:
    explicit ExtraPorts(const QByteArray& ports) : m_old(qgetenv("LUMIQ_EXTRA_PORTS"))
    {
        qputenv("LUMIQ_EXTRA_PORTS", ports);
    }
    ~ExtraPorts() { qputenv("LUMIQ_EXTRA_PORTS", m_old); }
    ExtraPorts(const ExtraPorts&) = delete;
    ExtraPorts& operator=(const ExtraPorts&) = delete;

private:
    QByteArray m_old;
};
