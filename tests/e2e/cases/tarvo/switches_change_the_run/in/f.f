      PROGRAM F
      LOGICAL L
      INTEGER J
      IF (L) J = 1
      END
