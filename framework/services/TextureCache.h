#pragma once

#include <map>
#include <string>

// Pictures fetched for the native ad banner, by address. A picture is the content path of a
// picture the engine draws; "" is none.
class TextureCache {
public:
    using Picture = std::string;

    static TextureCache& Instance();

    // The cached picture, or "" when the address is not cached.
    Picture Get(const std::string& url) const;
    // A missing picture ("") is not stored.
    void Put(const std::string& url, const Picture& picture);
    size_t Count() const { return m_Pictures.size(); }
    void Clear() { m_Pictures.clear(); }

private:
    std::map<std::string, Picture> m_Pictures;
};
