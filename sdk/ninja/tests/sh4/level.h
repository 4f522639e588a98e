/* The texture level of a size, for the twins: the level of the larger side,
   1 -> 0 up to 1024 -> 10, -1 for any other size. */
#ifndef NINJA_LEVEL_H
#define NINJA_LEVEL_H

static inline int texture_level(unsigned w, unsigned h) {
  const unsigned s = w > h ? w : h;
  int level = 0;
  do {
    if (s == (1u << level))
      return level;
    ++level;
  } while (level <= 10);
  return -1;
}

#endif
