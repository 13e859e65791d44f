// ImagePalette: the palette's colours by name (assets/palette.json), as picture files name them.
#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <optional>
#include <string>

namespace device::images {

class ImagePalette {
public:
    // Throws platform::SceneFileError naming the file and the colour when the file is broken.
    static ImagePalette Read(const std::string& path);

    void Add(const std::string& name, glm::vec4 colour) { colours_[name] = colour; }
    // Opaque display colour, 0..1; nothing for a name the palette lacks.
    std::optional<glm::vec4> Find(const std::string& name) const;
    // Every name, comma separated, for messages.
    std::string Names() const;

private:
    std::map<std::string, glm::vec4> colours_;
};

} // namespace device::images
