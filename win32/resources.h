#pragma once

// Ids of zav.exe's resources, shared by the resource script and the code.
#define IconId 1
#define TitlePictureId 10
#define TitlePicture2xId 11
