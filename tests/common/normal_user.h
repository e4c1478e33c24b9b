// SPDX-License-Identifier: MIT
#pragma once
#include <QFile>
#include <QString>
#include <exception>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Root passes every permission check, so what a normal user may or may not
// do is tested as one: for the lifetime of an AsNormalUser the effective
// user and group ids are those of an unprivileged account (nobody), with the
// given supplementary groups. The real ids stay root's, so the test gets its
// rights back afterwards (and removes its files as root). When the tests do
// not run as root they already run as a normal user and nothing changes.
class AsNormalUser {
public:
    static constexpr uid_t kNobody = 65534;

    static bool IsRoot() { return ::geteuid() == 0; }
    // The user and group the body runs as.
    static uid_t Uid() { return IsRoot() ? kNobody : ::geteuid(); }
    static gid_t Gid() { return IsRoot() ? static_cast<gid_t>(kNobody) : ::getegid(); }

    // Hands a fixture (file or folder) to that user; as a normal user it is
    // the user's already.
    static void Give(const QString& path)
    {
        if (IsRoot() && ::chown(QFile::encodeName(path).constData(), Uid(), Gid()) != 0)
            throw std::runtime_error("cannot hand over " + path.toStdString());
    }

    explicit AsNormalUser(const std::vector<gid_t>& groups = {})
    {
        if (!IsRoot())
            return;
        m_savedGroups.resize(static_cast<size_t>(::getgroups(0, nullptr)));
        m_savedGroups.resize(static_cast<size_t>(::getgroups(static_cast<int>(m_savedGroups.size()), m_savedGroups.data())));
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setegid(Gid()) != 0 || ::seteuid(Uid()) != 0)
            throw std::runtime_error("cannot take the ids of a normal user");
        m_switched = true;
    }
    ~AsNormalUser()
    {
        if (!m_switched)
            return;
        // The effective user first: only root may change the rest back.
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(m_savedGroups.size(), m_savedGroups.data()) != 0)
            std::terminate();
    }
    AsNormalUser(const AsNormalUser&) = delete;
    AsNormalUser& operator=(const AsNormalUser&) = delete;

private:
    bool m_switched = false;
    std::vector<gid_t> m_savedGroups;
};
