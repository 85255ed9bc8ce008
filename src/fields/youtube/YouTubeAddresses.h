#pragma once

// The addresses of YouTube's public service that the field uses.
inline constexpr const char* YtEmbedPrefix = "https://www.youtube.com/embed/";
inline constexpr const char* YtWatchPrefix = "https://www.youtube.com/watch?v=";
inline constexpr const char* YtShortPrefix = "https://youtu.be/";
inline constexpr const char* YtApiScript = "https://www.youtube.com/iframe_api";
inline constexpr const char* YtThumbPrefix = "http://img.youtube.com/vi/";
inline constexpr const char* YtPreviewName = "mqdefault.jpg";
