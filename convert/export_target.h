// SPDX-License-Identifier: MIT
#pragma once
#include "convert/export_result.h"

#include <QString>
#include <QStringList>
#include <optional>

// The list position of the first of `inputs` that is the very file `output`
// names: the same device and inode, so hard links, symbolic links and other
// spellings of the path count. -1 when none is, or when `output` does not
// exist yet.
int InputNamedByOutput(const QStringList& inputs, const QString& output);

// The same for an output whose name itself is replaced (a symbolic link
// there is not followed): the list position of the first of `inputs` that
// is the very file the name `output` holds.
int InputAtName(const QStringList& inputs, const QString& output);

// `result` (whose path is the output file) refused when its output is one of
// `inputs`: writing it would destroy that picture. Checked before anything
// is opened for writing; nothing when the output is none of them.
std::optional<ExportResult> RefusedAsInput(const QStringList& inputs, const ExportResult& result);
