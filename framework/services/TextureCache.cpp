#include "framework/services/TextureCache.h"

TextureCache& TextureCache::Instance() {
    static TextureCache s_instance;
    return s_instance;
}

TextureCache::Picture TextureCache::Get(const std::string& url) const {
    auto it = m_Pictures.find(url);
    return it != m_Pictures.end() ? it->second : Picture();
}

void TextureCache::Put(const std::string& url, const Picture& picture) {
    if (!picture.empty()) m_Pictures[url] = picture;
}
