// dataaware/base/wwhourglass.h: the hourglass cursor while a statement or a search runs, the
// default cursor again when the scope ends, however it ends.
#pragma once

class TwwHourGlass {
public:
    TwwHourGlass();
    ~TwwHourGlass();
    TwwHourGlass(const TwwHourGlass&) = delete;
    TwwHourGlass& operator=(const TwwHourGlass&) = delete;
};
