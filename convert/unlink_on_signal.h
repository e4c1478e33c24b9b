// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>

// While an object lives, the file it names is removed should the process be
// ended by SIGINT, SIGTERM or SIGHUP (Ctrl+C, kill, a closed terminal), so
// that an interrupted write leaves no temporary file behind. The signal then
// goes on as it would have: to the handler that was there before, or its
// default action ends the process. A signal the process ignores stays
// ignored. At most a few dozen files are watched at once; beyond that a file
// is simply not watched (it is still removed at the next run, see
// CAtomicFile).
class CUnlinkOnSignal {
public:
    explicit CUnlinkOnSignal(const QByteArray& nativePath);
    ~CUnlinkOnSignal();
    CUnlinkOnSignal(const CUnlinkOnSignal&) = delete;
    CUnlinkOnSignal& operator=(const CUnlinkOnSignal&) = delete;

private:
    int m_slot = -1;
};
