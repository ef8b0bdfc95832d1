/*
 * Keeps a GPU copy of one shared height raster, with the rectangle and sample counts needed to
 * look it up.
 */
#include "frontend/ShoreHeights.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "frontend/ShoreSource.h"

ShoreHeights::~ShoreHeights() {
    if (texture) glDeleteTextures(1, &texture);
}

void ShoreHeights::Update(const std::shared_ptr<const ShoreSource>& source) {
    // Sources are compared by address; holding the old one in made means its address cannot be
    // reused by a new source.
    if (source == made) return;
    made = source;
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
    if (!source) return;
    const HeightRaster& raster = source->raster;
    // Samples sit on the cells' corners, so 5 columns with a cell of 0.5 span (5 - 1) * 0.5 = 2
    // metres.
    rect = {raster.Corner(), static_cast<float>(raster.Columns() - 1) * raster.Cell(),
            static_cast<float>(raster.Rows() - 1) * raster.Cell()};
    samples = {static_cast<float>(raster.Columns()), static_cast<float>(raster.Rows())};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, raster.Columns(), raster.Rows(), 0, GL_RED, GL_FLOAT,
                 raster.Heights().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
