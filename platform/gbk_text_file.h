// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringView>
#include <functional>
#include <string>
#include <string_view>

// A text file as the module's tools expect it: GBK bytes, CR LF line ends,
// no byte-order mark. Text is given with "\n" line ends.
//
// Write fails (and writes nothing of that call) on a character GBK cannot
// hold; what was written before stays in the file. The file is closed by
// Close or at destruction.
class GbkTextFile {
public:
    GbkTextFile();
    ~GbkTextFile();
    GbkTextFile(const GbkTextFile&) = delete;
    GbkTextFile& operator=(const GbkTextFile&) = delete;

    // Takes all of `bytes` or fails with the reason in words for the user.
    using Sink = std::function<bool(std::string_view bytes, QString& error)>;

    bool Create(const QString& path);  // creates or empties
    // Writes to `sink` instead of a file of its own (such as a file whose
    // descriptor someone else holds); Close flushes into it.
    bool Attach(Sink sink);
    bool Write(QStringView text);
    // Text already in its file form (GBK bytes with CR LF, as Encode gives
    // it), written as it is: for large generated texts. Big blocks go
    // straight to the file.
    bool WriteEncoded(std::string_view bytes);
    bool Close();                      // flushes; false when that fails
    bool IsOpen() const { return m_fd >= 0 || m_sink != nullptr; }
    // Why the last call failed, in words for the user.
    QString Error() const { return m_error; }

    // The GBK bytes (with CR LF) of a text, or false when a character has
    // no GBK form.
    static bool Encode(QStringView text, std::string& out);

private:
    bool Flush();
    // Writes all of `bytes` to the file; on failure `bytes` keeps the part
    // that was not written.
    bool WriteAll(std::string_view& bytes);
    int m_fd = -1;
    Sink m_sink;
    std::string m_buffer;
    QString m_error;
};
