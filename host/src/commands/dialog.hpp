#pragma once
// plugin:dialog|open and plugin:dialog|save: the system file dialogs.

#include <QWidget>

#include "command_result.hpp"
#include "files.hpp"

namespace vespera::host {

// Name filters as the dialogs take them: "CSV (*.csv);;JSON (*.json)".
QString dialogFilters(const Json& filters);

// {title, filters, defaultPath, multiple, directory} → path, list of paths, or null when cancelled.
CommandResult openDialog(QWidget* parent, const Json& options);
// {title, defaultPath, filters} → path or null; a chosen path may then be written by save_text_file.
CommandResult saveDialog(QWidget* parent, const Json& options, SavePaths& savePaths);

}  // namespace vespera::host
