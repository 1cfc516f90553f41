#pragma once

#include <string>

namespace eng {

// The save folder's keeper. In the browser the folder is a copy of the page's IndexedDB store,
// written back when told; on the desktop the files are on the disk once written.
class Storage {
public:
    // A file in the save folder was written, replaced or removed.
    static void Changed();
    // Hands a copy of a file of the save folder to the player: the browser downloads it, as its
    // store is out of the player's reach; on the desktop the file is already where they find it.
    static void Offer(const std::string& file);
    // Whether the page's store refused the last write-back (a browser that keeps no site data):
    // the saves then last only as long as the page. Never on the desktop.
    static bool WriteBackFailing();
    // How the page's last write-back went.
    static void NoteWriteBack(bool stored);
};

} // namespace eng
