#pragma once

namespace GM::Common {

// The save store's busy flag: keeps a save or load from starting while another runs.
class GMSysFileControll {
public:
    static void Lock() { m_bBusy = true; }
    static void UnLock() { m_bBusy = false; }
    static bool IsLock() { return m_bBusy; }

private:
    static inline bool m_bBusy = false;
};

} // namespace GM::Common
