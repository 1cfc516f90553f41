#pragma once

namespace eng {

// The save folder's keeper. In the browser the folder is a copy of the page's IndexedDB store,
// written back when told; on the desktop the files are on the disk once written.
class Storage {
public:
    // A file in the save folder was written, replaced or removed.
    static void Changed();
};

} // namespace eng
