/* The kernels of bridge_kernels.c, for a host build of them in a namespace. */
extern unsigned char crc_data[4096];
extern float mat_a[16 * 16], mat_b[16 * 16], mat_c[16 * 16];
int fib(int n);
unsigned int crc32(int rounds);
float matmul(int rounds);
float crc_float(int rounds);
int sort(int seed);
int identity(int n);
extern float vertex_data[1000 * 6];
float strip_vertices(int count);
