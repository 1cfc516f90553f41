#pragma once

// The busy flag shared by every local database: no load or save starts while another runs.
class KelLocalDBControl {
public:
    static void Lock() { _isBusy = true; }
    static void UnLock() { _isBusy = false; }
    static bool IsLock() { return _isBusy; }

private:
    static inline bool _isBusy = false;
};
