/* The same dialogue as gearspan, as a plain C program would hold it: the
   yardstick for the start-up benchmark. */
#include <math.h>
#include <stdio.h>

static const int top[2][8] = {{18, 37, 50, 62, 75, 87, 100, 110}, {18, 27, 36, 45, 54, 63, 72, 81}};

static void ask(const char *question, char *line, int size) {
  fputs(question, stdout);
  fflush(stdout);
  if (!fgets(line, size, stdin)) line[0] = '\0';
}

int main(void) {
  char line[64];
  int n = 30, k, i;
  double p = 6, angle[2] = {14.5, 20.0};
  puts("GEAR PRESSURE ANGLE BY MEASUREMENT OF CHORDAL SPAN\n");
  ask("Number of teeth on gear [30] ? ", line, sizeof line);
  if (sscanf(line, "%d", &n) != 1) n = 30;
  ask("Diametral pitch of gear [6] ? ", line, sizeof line);
  if (sscanf(line, "%lf", &p) != 1) p = 6;
  if (n < 12 || n > 110) {
    puts("\aNot able to calculate number of teeth to measure across");
    return 0;
  }
  putchar('\n');
  for (i = 0; i < 2; ++i) {
    double phi = angle[i] * 0.017453292519943334, r = n * 0.5 / p;
    for (k = 0; k < 8 && n > top[i][k]; ++k) {
    }
    printf("Pressure angle = %.2lf deg...", angle[i]);
    if (k == 8) {
      puts("Number of teeth out of range for 20 deg pa.");
    } else {
      printf("Chordal span over %d teeth = %.4lf in\n", k + 2,
             r * cos(phi) * (1.5707963267949 / p / r + (k + 1) * 6.2831853071796 / n + (tan(phi) - phi) * 2.0));
    }
  }
  return 0;
}
