// The picture collections of the game, one function per area.
#pragma once
#include "core/picture.hpp"

namespace artgen {

void addLogoPictures(Pictures& out);         // logo screen: maker, family, piece, hand, badge
void addMenuPictures(Pictures& out);         // skies, landscape, clouds, page dots
void addCarouselPictures(Pictures& out);     // carousel cards, their mask, motifs and goals
void addButtonPictures(Pictures& out);       // piece count, rotation, colouring-book button
void addPuzzlePictures(Pictures& out);       // board background, backdrop, slider, stars
void addColouringPictures(Pictures& out);    // colouring bar, tools and the colouring menu
void addLineArtPictures(Pictures& out);      // the twelve line drawings and their buttons
void addInfoPictures(Pictures& out);         // info button, promotion card, info screen, icons
void addBadgePictures(Pictures& out);        // more-games badge and its icon sheet
void addGatePictures(Pictures& out);         // the parents' gate and the sound switch
void addOwnPicturesPictures(Pictures& out);  // the grown-ups' page of photos and prints
void addSettingsPictures(Pictures& out);     // the grown-ups' settings page

inline Pictures allPictures() {
  Pictures p;
  addLogoPictures(p);
  addMenuPictures(p);
  addCarouselPictures(p);
  addButtonPictures(p);
  addPuzzlePictures(p);
  addColouringPictures(p);
  addLineArtPictures(p);
  addInfoPictures(p);
  addBadgePictures(p);
  addGatePictures(p);
  addOwnPicturesPictures(p);
  addSettingsPictures(p);
  return p;
}

}  // namespace artgen
