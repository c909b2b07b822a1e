#pragma once
// plugin:dialog|open and plugin:dialog|save: the system file dialogs.

#include <QWidget>

#include "command_result.hpp"
#include "files.hpp"

namespace vespera::host {

// Name filters as the dialogs take them: "CSV (*.csv);;JSON (*.json)".
QString dialogFilters(const Json& filters);

// Where a dialog starts: a bare file name the page suggests goes into `documents`, never into the
// program's working directory (for an installed program that may be its own folder).
QString dialogStartPath(const QString& defaultPath, const QString& documents);

// {title, filters, defaultPath, multiple, directory} → path, list of paths, or null when cancelled.
CommandResult openDialog(QWidget* parent, const Json& options);
// {title, defaultPath, filters} → path or null; a chosen path may then be written by save_text_file.
CommandResult saveDialog(QWidget* parent, const Json& options, SavePaths& savePaths);

}  // namespace vespera::host
