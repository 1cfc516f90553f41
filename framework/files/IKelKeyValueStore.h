/*
 * Declares an interface for keeping integers, booleans and strings under string keys, with loading
 * and saving by file name whose outcome comes back as a bool.
 */
#pragma once

#include <cstdint>
#include <string>

// A small typed store of settings, handed out by the system root.
class IKelKeyValueStore {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IKelKeyValueStore() = default;

    virtual void SetValueInt(const std::string& key, int32_t value) = 0;
    virtual int32_t GetValueInt(const std::string& key) = 0;
    virtual void SetValueBool(const std::string& key, bool value) = 0;
    virtual bool GetValueBool(const std::string& key) = 0;
    virtual void SetValueString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetValueString(const std::string& key) = 0;
    virtual bool Load(const std::string& fileName) = 0;
    virtual bool Save(const std::string& fileName) = 0;
};
