/*
 * Shows one image in a display sprite that also sizes the widget, and keeps the file name so that
 * getImage can return it.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() {
    return autoreleased(new ImageView);
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* view = create();
    view->loadTexture(file);
    return view;
}

ImageView::ImageView() : display_(addDisplay()) {}

void ImageView::loadTexture(const std::string& file) {
    file_ = file;
    showImage(display_, file, true);
}

}  // namespace engine
