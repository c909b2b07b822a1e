#pragma once

namespace vespera::host {

// SIGTERM and SIGINT end the event loop normally, so the web profile writes its storage to disk
// (local storage is kept in memory until the profile closes).
void quitOnTerminationSignals();

}  // namespace vespera::host
