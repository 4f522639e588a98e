/* The search of a device's information for the definition word of one
   function: the definitions follow the function word, highest bit first. */
#ifndef PERIPHERAL_TEST_DEVINFO_H
#define PERIPHERAL_TEST_DEVINFO_H

static unsigned find_definition(const unsigned* info, unsigned function) {
  unsigned types = info[0];
  unsigned at = (unsigned)info + 4;
  int bit = 31;
  do {
    unsigned b = 1u << bit;
    if (types & b) {
      if (b == function)
        return at;
      at += 4;
    }
  } while (--bit >= 0);
  return 0;
}

#endif
