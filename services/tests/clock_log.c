/* Stands in for the system library's clock log at its guest address: keeps
   each word it is given. */
unsigned int clock_log_words[4];
unsigned int clock_log_count;

__attribute__((section(".text.entry"))) void clock_log(unsigned int word) {
  if (clock_log_count < 4)
    clock_log_words[clock_log_count++] = word;
}
